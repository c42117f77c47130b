// The search dialogs' filter: whatever the field name, operator and typed text, the WHERE line
// must make a statement the database prepares, and the typed text must match as the text it
// is, "%", "_", "*", "?", "[" and quotes included. Runs on an in-memory SQLite table of one
// column holding one value. Fields: column name, the stored value, operator (one byte: position
// in the list) and case rule (one byte), the typed value.

#include <sqlite3.h>

#include <cstdio>

#include "FuzzInput.h"
#include "search/ActiveFilter.h"
#include "search/SearchFilter.h"
#include "search/SearchStatement.h"

using namespace search;

namespace {

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

struct Table {
    sqlite3* db = nullptr;
    bool ok = false;
    Table(const QString& column, const QString& value) {
        sqlite3_open(":memory:", &db);
        const QByteArray create =
            (QStringLiteral("CREATE TABLE T(") + quoteIdentifier(column) + QStringLiteral(" TEXT)"))
                .toUtf8();
        ok = sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok)
            return;
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO T VALUES (?)", -1, &insert, nullptr);
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(insert, 1, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_finalize(insert);
    }
    ~Table() { sqlite3_close(db); }
};

// Rows the filtered statement lists.
int rowsFound(sqlite3* db, const QString& sql, const QVariantMap& binds) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int prepared =
        sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (prepared != SQLITE_OK)
        std::fprintf(stderr, "%s\n%s\n", utf8.constData(), sqlite3_errmsg(db));
    FUZZ_CHECK(prepared == SQLITE_OK);
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        const int index =
            sqlite3_bind_parameter_index(stmt, (QLatin1Char(':') + it.key()).toUtf8().constData());
        FUZZ_CHECK(index > 0);
        const QByteArray value = it.value().toString().toUtf8();
        sqlite3_bind_text(stmt, index, value.constData(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    const QString column = in.text(0);
    const QString stored = in.text(1);
    const QString operador = searchOperators().value(in.small(2) % searchOperators().size());
    const CaseRule rule = static_cast<CaseRule>(in.small(3) % 3);
    const QString typed = in.text(4);

    // The report list's situation filter, over a statement naming the column.
    const QString active = activeColumnName(QString(), QStringLiteral("SELECT ") + column);
    (void)situationLine(active, in.small(3) & 1, in.small(3) & 2);

    Table table(column, stored);
    if (!table.ok)
        return 0;  // a name the database cannot hold as a column is no filter's business
    const db::SqlDialect dialect(db::Backend::Sqlite);
    const FilterCondition condition = filterCondition(column, operador, typed, rule, dialect);
    SearchStatement statement(SearchStatement::Kind::Simple, QStringLiteral("SELECT * FROM T"));
    statement.setFilter(condition.line);
    const bool found = rowsFound(table.db, statement.render(dialect), condition.binds) == 1;

    // What the operator expects: the typed text as text. SQLite folds the case of ASCII letters
    // only, so the case rules are judged on ASCII text alone.
    const QString value = typed.trimmed();
    if (rule != CaseRule::Identical && !(isAscii(stored) && isAscii(value)))
        return 0;
    const QString a = rule == CaseRule::Upper   ? stored.toUpper()
                      : rule == CaseRule::Lower ? stored.toLower()
                                                : stored;
    const QString b = rule == CaseRule::Upper   ? value.toUpper()
                      : rule == CaseRule::Lower ? value.toLower()
                                                : value;
    if (operador == QLatin1String("Iniciado"))
        FUZZ_CHECK(found == a.startsWith(b));
    else if (operador == QLatin1String("Finalizado"))
        FUZZ_CHECK(found == a.endsWith(b));
    else if (operador == QLatin1String("Contendo"))
        FUZZ_CHECK(found == a.contains(b));
    else if (operador == QLatin1String("="))
        FUZZ_CHECK(found == (a == b));
    return 0;
}
