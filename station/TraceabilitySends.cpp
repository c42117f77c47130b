#include "station/TraceabilitySends.h"

#include "station/StationParameters.h"

namespace station {

namespace {

// The first row's value of a column, the name compared without regard to case (each backend
// reports the names in its own case); empty without rows or without the column.
QString firstRowText(const db::ResultRows& rows, const char* column) {
    if (rows.rows.empty())
        return QString();
    for (qsizetype i = 0; i < rows.columns.size(); ++i)
        if (rows.columns.at(i).compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return rows.rows.front().at(i).toString();
    return QString();
}

}  // namespace

QList<int> reportedBands(Band half) {
    // Band 1 goes with every save, also with a half-B save after half A: the service keeps one
    // classification per band and takes a repeated one as it is.
    //
    // The rescue weight goes for the same bands. At a final-inspection terminal a band's
    // classification carries the weight -1 (the half is weighed again after the inspection) and
    // the rescue-weight update is what replaces it: updating band 1 alone would leave band 2 at
    // -1 at the service for good. Band 2 waits for the save of half B, as its classification
    // does, since before that the service has no band 2 to update.
    if (half.coversB())
        return {1, 2};
    return {1};
}

bool updatesRescueWeight(const StationParameters& parametros, bool terminalDif) {
    return parametros.modoClassificacaoFinal == 2 && terminalDif;
}

QString classificationIdentifier(const db::ResultRows& rows) {
    return QStringLiteral("Lote %1 - Sequêncial %2 - Banda %3")
        .arg(firstRowText(rows, "nr_lote_abate"), firstRowText(rows, "nr_sequencial"),
             firstRowText(rows, "nr_banda"));
}

QString rescueWeightIdentifier(const db::ResultRows& rows) {
    return QStringLiteral("Lote %1 - Banda 1 e 2 - Sequência %2")
        .arg(firstRowText(rows, "NUMERO_LOTE"), firstRowText(rows, "SEQUENCIA"));
}

}  // namespace station
