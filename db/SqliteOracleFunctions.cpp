#include "SqliteOracleFunctions.h"

#include <sqlite3.h>
#include <QByteArray>
#include <QString>
#include <cmath>

#include "DbError.h"
#include "OracleFormat.h"
#include "SqlDates.h"

namespace db {

namespace {

QString textOf(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& text) {
    if (text.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

oracle::Decimal numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return oracle::decimalFromInt(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return oracle::decimalFromDouble(sqlite3_value_double(v));
        default: {
            bool ok = false;
            const oracle::Decimal d = oracle::decimalFromText(textOf(v), &ok);
            if (!ok)
                throw DbError(QStringLiteral("ORA-01722: número inválido: \"%1\"").arg(textOf(v)));
            return d;
        }
    }
}

bool isNumber(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Numbers take Oracle's own text (".5", not "0.5"), as they do when Oracle converts implicitly.
QString oracleText(sqlite3_value* v) {
    return isNumber(v) ? oracle::numberToText(numberOf(v)) : textOf(v);
}

// Every function reports failures as SQL errors carrying Oracle's message.
template <typename Body>
void guarded(sqlite3_context* ctx, Body body) {
    try {
        body();
    } catch (const DbError& e) {
        const QByteArray msg = e.message().toUtf8();
        sqlite3_result_error(ctx, msg.constData(), static_cast<int>(msg.size()));
    }
}

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        // Oracle cuts a fractional width down to a whole number.
        const double width = std::trunc(sqlite3_value_double(argv[1]));
        const QString padding = argc > 2 ? oracleText(argv[2]) : QStringLiteral(" ");
        resultText(ctx, oracle::padText(oracleText(argv[0]),
                                        width > 1e9 ? qint64(1e9) : static_cast<qint64>(width),
                                        padding, left));
    });
}

void fnRpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    pad(ctx, argc, argv, false);
}

void fnLpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    pad(ctx, argc, argv, true);
}

// TRIM(x): blanks off both ends; a number gives its Oracle text.
void fnTrim(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        QString text = oracleText(argv[0]);
        qsizetype begin = 0;
        qsizetype end = text.size();
        while (begin < end && text[begin] == QLatin1Char(' '))
            ++begin;
        while (end > begin && text[end - 1] == QLatin1Char(' '))
            --end;
        resultText(ctx, text.mid(begin, end - begin));
    });
}

// TO_CHAR(x [, model [, nls]]). Dates are the stored text "YYYY-MM-DD[ HH:MM:SS]"; other text
// with a model is read as a number, as Oracle converts it implicitly.
void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        const bool text = !isNumber(argv[0]);
        // Text shaped like a stored date that names no real day ("2023-02-29", hour 24) is no
        // date: it goes on as text, which a model then reads as a number, as Oracle would.
        const QDateTime date = text && looksLikeStoredDate(textOf(argv[0]))
                                   ? storedTextToWallClock(textOf(argv[0]))
                                   : QDateTime();
        if (date.isValid()) {
            if (argc == 1) {
                resultText(ctx, textOf(argv[0]));
                return;
            }
            if (argc > 2)
                throw DbError(
                    QStringLiteral("ORA-12702: parâmetro NLS inválido na função SQL: \"%1\"")
                        .arg(textOf(argv[2])));
            resultText(ctx, oracle::formatDate(date, textOf(argv[1])));
            return;
        }
        if (argc == 1) {
            resultText(ctx, text ? textOf(argv[0]) : oracle::numberToText(numberOf(argv[0])));
            return;
        }
        const oracle::NumericChars chars =
            argc > 2 ? oracle::parseNlsNumericCharacters(textOf(argv[2])) : oracle::NumericChars{};
        resultText(ctx, oracle::formatNumber(numberOf(argv[0]), textOf(argv[1]), chars));
    });
}

void fnNvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

}  // namespace

void registerOracleFunctions(sqlite3* db) {
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // TRIM with one argument replaces SQLite's own, so numbers read as Oracle writes them.
    static const Fn fns[] = {
        {"RPAD", 2, fnRpad},      {"RPAD", 3, fnRpad},      {"LPAD", 2, fnLpad},
        {"LPAD", 3, fnLpad},      {"TRIM", 1, fnTrim},      {"TO_CHAR", 1, fnToChar},
        {"TO_CHAR", 2, fnToChar}, {"TO_CHAR", 3, fnToChar}, {"NVL", 2, fnNvl},
    };
    for (const Fn& f : fns) {
        if (sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       nullptr, f.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("Falha ao registrar a função %1 do substituto.")
                              .arg(QLatin1String(f.name)));
    }
}

}  // namespace db
