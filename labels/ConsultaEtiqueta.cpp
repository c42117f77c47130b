/*
 * Prepares a label query and reads what it returns. parametrosDaEtiqueta pairs the statement's
 * parameter names with values, and that same list serves colunasDaConsulta, which runs the query
 * once just to classify its columns, and the later run that fetches the data. The classification
 * travels in ColunasConsulta to montarCampoSQL, where it selects the formatting of each field read
 * by camposDoLayout. lerLinhas turns the final result into plain text rows.
 */
#include "ConsultaEtiqueta.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "LabelError.h"
#include "SqlParameters.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/ResultRows.h"
#include "db/SqlDates.h"

namespace labels {

namespace {

// Looks at the type alone, so a null of a known type is classified too. A type outside the list,
// such as bool, becomes NaoSuportado, and montarCampoSQL then adds nothing for that column.
TipoColuna tipoDoValor(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return TipoColuna::Numero;
        case QMetaType::QDateTime:
            return TipoColuna::DataHora;
        case QMetaType::QString:
            return TipoColuna::Texto;
        default:
            return TipoColuna::NaoSuportado;
    }
}

// Whole layout numbers are bound as integers so every backend compares them with its key.
QVariant layoutKey(double IDLayout) {
    // Below 9.0e15, just under 2^53, a double holds every whole number exactly, so the cast loses
    // nothing: 12.0 is bound as the integer 12, while 12.5 stays a double.
    if (std::trunc(IDLayout) == IDLayout && std::abs(IDLayout) < 9.0e15)
        return QVariant::fromValue(static_cast<qint64>(IDLayout));
    return IDLayout;
}

}  // namespace

ParametrosConsulta parametrosDaEtiqueta(const QString& statement, const ValoresEtiqueta& valores,
                                        const QString& numeroLayout) {
    ParametrosConsulta out;
    for (const QString& name : statementParameters(statement)) {
        // Names are compared in upper case but returned as the statement spells them, since
        // binding goes by that spelling: cracha matches CRACHA and comes out as cracha.
        const QString key = name.toUpper();
        if (key == QLatin1String("CRACHA"))
            out.emplace_back(name, valores.cracha);
        else if (key == QLatin1String("DATA_ABATE"))
            out.emplace_back(name, valores.dataAbate);
        else if (key == QLatin1String("EMPRESA"))
            out.emplace_back(name, valores.empresa);
        else if (key == QLatin1String("BANDA"))
            out.emplace_back(name, valores.banda);
        else
            throw LabelError(QStringLiteral("Parâmetro (%1) informado no SQL do Layout de Etiqueta "
                                            "(%2) não previsto na Rotina de Impressão")
                                 .arg(name, numeroLayout));
    }
    return out;
}

void vincular(db::Query& query, const ParametrosConsulta& parametros) {
    for (const auto& [name, value] : parametros)
        query.bind(name, value);
}

QString consultaPorPecas(const QString& sql, const QString& pecas) {
    // At least one number is required and each comma needs a number after it: "12, 15" passes,
    // while an empty text, "12," and "12;15" are refused.
    static const QRegularExpression list(QStringLiteral("^\\s*\\d+\\s*(,\\s*\\d+\\s*)*$"));
    if (!list.match(pecas).hasMatch())
        throw LabelError(
            QStringLiteral("Peças da impressora inválidas: \"%1\". Informe códigos separados por "
                           "vírgula.")
                .arg(pecas));
    // The wrapped query must itself return a column named ORIGEM, because the filter applies to
    // its result. With pecas "12, 15" the statement ends in WHERE ORIGEM IN (12, 15).
    return QStringLiteral("SELECT T.*                                          FROM (") + sql +
           QStringLiteral(" ) T           ") + QStringLiteral(" WHERE ORIGEM IN (") + pecas +
           QStringLiteral(")      ");
}

ColunasConsulta colunasDaConsulta(db::Database& db, const QString& consulta,
                                  const ParametrosConsulta& parametros) {
    // The data layer's query hides the driver's column types, which the format depends on.
    QSqlQuery q(db.sql());
    // Rows are read once, front to back, so the driver need not cache them; the setting has to
    // come before the query is executed.
    q.setForwardOnly(true);
    const auto fail = [&q] { throw db::engineError(q.lastError()); };
    if (!q.prepare(consulta))
        fail();
    // QSqlQuery expects the placeholder with its colon, which the names in the list do not carry,
    // and binding must follow prepare.
    for (const auto& [name, value] : parametros)
        q.bindValue(QLatin1Char(':') + name, db.dialect().bindable(value));
    db.countStatement();
    if (!q.exec())
        fail();

    const QSqlRecord record = q.record();
    const int n = record.count();
    std::vector<ColunaConsulta> colunas(static_cast<size_t>(n));
    std::vector<bool> pending(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        colunas[k].nome = record.fieldName(i);
        const QMetaType type = record.field(i).metaType();
        // A QVariant built from a type alone is a null of that type, enough for tipoDoValor, so
        // the column is classified before any row is fetched.
        colunas[k].tipo = tipoDoValor(QVariant(type));
        // A column stays pending only where the dialect does not report types and the driver gives
        // no type or just text. It starts as Texto, which remains the answer when no row holds a
        // value for it.
        pending[k] = !db.dialect().reportsColumnTypes() &&
                     (!type.isValid() || type.id() == QMetaType::QString);
        if (pending[k])
            colunas[k].tipo = TipoColuna::Texto;
    }
    if (db.dialect().reportsColumnTypes())
        return ColunasConsulta(std::move(colunas), db.dialect());
    // Stops as soon as no column is pending, so usually few rows are fetched. A pending column
    // holding null, null and 12.5 is settled as Numero by the third row; later values no longer
    // count.
    while (std::find(pending.begin(), pending.end(), true) != pending.end() && q.next()) {
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<size_t>(i);
            const QVariant value = q.value(i);
            if (!pending[k] || value.isNull())
                continue;
            pending[k] = false;
            colunas[k].tipo =
                value.typeId() == QMetaType::QString && db::looksLikeStoredDate(value.toString())
                    ? TipoColuna::DataHora
                    : tipoDoValor(value);
        }
    }
    return ColunasConsulta(std::move(colunas), db.dialect());
}

std::vector<CampoLayout> camposDoLayout(db::Database& db, double IDLayout) {
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT R.ORDEM AS ORDEM_REGISTRO, L.ID_LAYOUT_EXP_CAMPO, L.ID_LAYOUT_EXP_REGISTRO, "
        "L.ORDEM, L.TIPO, L.FORMATO, L.TAMANHO, L.CONTEUDO, L.NOME "
        "FROM ZELTA_VEN.LAYOUT_EXP_CAMPO L "
        "JOIN ZELTA_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = "
        "L.ID_LAYOUT_EXP_REGISTRO "
        "WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT_EXP "
        "ORDER BY R.ORDEM, L.ORDEM"));
    q.bind(QStringLiteral("ID_LAYOUT_EXP"), layoutKey(IDLayout));
    q.exec();
    std::vector<CampoLayout> campos;
    // The indexes follow the SELECT list above: 0 line order, 4 TIPO, 7 CONTEUDO, 5 FORMATO, 6
    // TAMANHO. Changing that list means changing them too. TAMANHO stays a QVariant so that
    // largura can judge the type the database delivered.
    while (q.next())
        campos.push_back({q.value(0).toInt(), q.value(4).toString(), q.value(7).toString(),
                          q.value(5).toString(), q.value(6)});
    return campos;
}

LinhasConsulta lerLinhas(db::Query& aberta) {
    db::ResultRows result = db::readRows(aberta);
    LinhasConsulta out;
    out.colunas = std::move(result.columns);
    for (const QVariantList& values : result.rows) {
        QStringList row;
        // A null value gives an empty string rather than being skipped, so the entries of a row
        // keep their column positions.
        for (const QVariant& value : values)
            row << value.toString();
        out.linhas.push_back(std::move(row));
    }
    return out;
}

}  // namespace labels
