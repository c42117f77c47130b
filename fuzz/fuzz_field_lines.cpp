// A field layout's rows, as the layout table may hold them, through to printed lines: each row
// becomes its fragment of the SELECT, the SELECT runs on an in-memory SQLite database with the
// substitute's Oracle functions over a label query of a number, a date and a text column, and
// its rows become text lines. Fields, five per layout row: line order (one byte), type ("V" for a
// column), content (column name or fixed text), format model, width (first character: i whole
// number, d double, anything else text). Whatever a layout row holds, the built SELECT must be
// one statement SQLite can prepare; a width that is not a whole number or an unknown column is
// refused with LabelError before any SQL runs.

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FuzzInput.h"
#include "db/SqliteOracleFunctions.h"
#include "labels/CampoSql.h"
#include "labels/LabelError.h"
#include "labels/LinhasEtiqueta.h"

using namespace labels;

namespace {

const QString kConsulta = QStringLiteral(
    "SELECT 1234.5 AS PESO, '2026-03-02 08:30:00' AS ABATE, 'Boi ''A''' AS NOME "
    "UNION ALL SELECT -0.25, '2026-12-31 23:59:59', NULL");

QVariant widthOf(const QString& field) {
    const QString rest = field.mid(1);
    switch (field.isEmpty() ? u' ' : field.front().unicode()) {
        case u'i':
            return rest.toLongLong();
        case u'd':
            return rest.toDouble();
        default:
            return rest;
    }
}

struct Sqlite {
    sqlite3* db = nullptr;
    Sqlite() {
        sqlite3_open(":memory:", &db);
        db::registerOracleFunctions(db);
    }
    ~Sqlite() { sqlite3_close(db); }
};

std::vector<QStringList> run(const QString& select, QStringList& columns) {
    static Sqlite sqlite;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = select.toUtf8();
    const int prepared = sqlite3_prepare_v2(sqlite.db, sql.constData(),
                                            static_cast<int>(sql.size()), &stmt, nullptr);
    if (prepared != SQLITE_OK)
        std::fprintf(stderr, "%s\n%s\n", sql.constData(), sqlite3_errmsg(sqlite.db));
    FUZZ_CHECK(prepared == SQLITE_OK);
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        columns << QString::fromUtf8(sqlite3_column_name(stmt, c));
    std::vector<QStringList> rows;
    // A format model Oracle refuses stops the statement with its error, as on the server.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
    }
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    const ColunasConsulta colunas({{QStringLiteral("PESO"), TipoColuna::Numero},
                                   {QStringLiteral("ABATE"), TipoColuna::DataHora},
                                   {QStringLiteral("NOME"), TipoColuna::Texto}},
                                  db::SqlDialect(db::Backend::Sqlite));
    QString select;
    double widest = 0;
    try {
        for (qsizetype i = 0; i + 4 < in.count() && i < 5 * 12; i += 5) {
            CampoLayout campo;
            campo.ordemRegistro = in.small(i);
            campo.tipo = in.text(i + 1);
            campo.conteudo = in.text(i + 2);
            campo.formato = in.text(i + 3);
            campo.tamanho = widthOf(in.text(i + 4));
            montarCampoSQL(select, campo, colunas);
            widest = std::max(widest, std::abs(campo.tamanho.toDouble()));
        }
    } catch (const LabelError&) {
        return 0;
    }
    // Keep the padding SQLite is asked for within reason: a field a billion blanks wide is
    // allowed (Oracle pads it too) but only exhausts the fuzzer's memory.
    if (widest > 4096)
        return 0;
    QStringList columns;
    const std::vector<QStringList> rows =
        run(fecharCampoSQL(select, kConsulta, db::SqlDialect(db::Backend::Sqlite)), columns);
    const std::vector<QStringList> lines = montarLinhas(columns, rows);
    FUZZ_CHECK(lines.size() == (columns.isEmpty() ? 0 : rows.size()));
    for (const QStringList& passada : lines)
        for (const QString& line : passada)
            FUZZ_CHECK(aparar(line) == line);
    return 0;
}
