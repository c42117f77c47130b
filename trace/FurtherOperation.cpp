/*
 * Turns a JSON array into dataset rows and runs one client operation chosen by its name. The rows
 * that rowsFromJson builds are meant for a FurtherOperation, which runFurtherOperation hands to
 * the matching TFMXEcoTrace method. The accepted names stand both in furtherOperationNames and in
 * the chain of comparisons there, so a new operation has to be added to both. Bad names, rows and
 * JSON are reported as TraceError.
 */
#include "trace/FurtherOperation.h"

#include <QDate>
#include <QDateTime>
#include <nlohmann/json.hpp>

#include "trace/EcoTrace.h"
#include "trace/TraceError.h"

namespace trace {

namespace {

using Json = nlohmann::json;

QVariant valueOf(const Json& v) {
    if (v.is_null())
        return QVariant();
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    // Integers are tested before is_number, which is true for them as well: 15 stays a whole
    // number and only 15.5 becomes a double.
    if (v.is_number_integer())
        return QVariant::fromValue(v.get<qlonglong>());
    if (v.is_number())
        return v.get<double>();
    if (v.is_string()) {
        const QString text = QString::fromStdString(v.get<std::string>());
        // The length test keeps the time of day: Qt can read a date from the front of
        // "2026-12-15T08:30:00", but its 19 characters send it on to the date-time parse.
        if (const QDate d = QDate::fromString(text, Qt::ISODate); d.isValid() && text.size() == 10)
            return d;
        if (const QDateTime t = QDateTime::fromString(text, Qt::ISODate); t.isValid())
            return t;
        return text;
    }
    throw TraceError(
        QStringLiteral("Valor não aceito nas linhas: %1").arg(QString::fromStdString(v.dump())));
}

// Row numbers count from zero: with two rows, 1 passes and 2 throws. An empty dataset refuses even
// row 0.
void requireRow(const db::ResultRows& rows, std::size_t row) {
    if (row >= rows.rows.size())
        throw TraceError(QStringLiteral("Linha %1 inexistente: o arquivo tem %2 linha(s).")
                             .arg(row)
                             .arg(rows.rows.size()));
}

}  // namespace

QStringList furtherOperationNames() {
    return {QStringLiteral("EscalaAbate"),          QStringLiteral("CorrelacionamentoAbate"),
            QStringLiteral("SolicitaCodigoBarras"), QStringLiteral("CancelaPeso"),
            QStringLiteral("CancelaPesoMorto"),     QStringLiteral("AtualizaPeso")};
}

void requireFurtherOperation(const QString& name) {
    if (!furtherOperationNames().contains(name))
        throw TraceError(QStringLiteral("Operação desconhecida: %1. Operações: %2.")
                             .arg(name, furtherOperationNames().join(QStringLiteral(", "))));
}

db::ResultRows rowsFromJson(const QByteArray& json) {
    // With exceptions switched off, malformed or empty input comes back as a discarded value,
    // which the next test reports as TraceError.
    const Json doc = Json::parse(json.constBegin(), json.constEnd(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array())
        throw TraceError(QStringLiteral("As linhas devem ser um array JSON de objetos."));
    db::ResultRows rows;
    for (const Json& row : doc) {
        if (!row.is_object())
            throw TraceError(QStringLiteral("As linhas devem ser um array JSON de objetos."));
        for (const auto& [name, value] : row.items())
            if (!rows.columns.contains(QString::fromStdString(name)))
                rows.columns << QString::fromStdString(name);
    }
    // Values need a second pass because the columns are complete only after the first:
    // [{"a":1},{"b":2}] gives columns a and b, with rows (1, null) and (null, 2).
    for (const Json& row : doc) {
        QVariantList values;
        for (const QString& column : rows.columns) {
            const auto it = row.find(column.toStdString());
            values << (it == row.end() ? QVariant() : valueOf(*it));
        }
        rows.rows.push_back(values);
    }
    return rows;
}

bool runFurtherOperation(TFMXEcoTrace& eco, const FurtherOperation& op) {
    const QString& n = op.name;
    if (n == QLatin1String("EscalaAbate"))
        return eco.EscalaAbateEcotraceMETODO(&op.rows, &op.notes);
    if (n == QLatin1String("CorrelacionamentoAbate")) {
        requireRow(op.rows, op.row);
        return eco.EnviaCorrelacionamentoAbateEcotraceMETODO(&op.rows, op.row);
    }
    if (n == QLatin1String("SolicitaCodigoBarras"))
        return eco.SolicitaCodigoBarrasEcotraceMETODO(&op.rows);
    if (n == QLatin1String("CancelaPeso")) {
        // This operation gets no row number, so op.row is ignored and the check only demands that
        // the dataset is not empty.
        requireRow(op.rows, 0);
        return eco.CancelaPesoEcotraceMETODO(&op.rows);
    }
    if (n == QLatin1String("CancelaPesoMorto"))
        return eco.CancelaPesoMortoEcotraceMETODO();
    if (n == QLatin1String("AtualizaPeso")) {
        requireRow(op.rows, op.row);
        return eco.AtualizaPesoEcotraceMETODO(&op.rows, op.row);
    }
    // Reached when no comparison matched. An unknown name throws here, so false is returned only
    // for a listed name that has no branch above.
    requireFurtherOperation(n);
    return false;
}

}  // namespace trace
