#pragma once
// What the station tells the traceability service after a save, decided without the service:
// which bands go, whether the rescue weight follows, and the identifier each request is logged
// under.

#include <QList>
#include <QString>

#include "db/ResultRows.h"
#include "session/Band.h"

struct StationParameters;

namespace station {

// The bands (1 half A, 2 half B) a save of `half` reports, in the order they are sent: band 1
// for every save, band 2 when the save covered half B ("B" or the whole carcass). The
// classification send and the rescue-weight update both follow it.
QList<int> reportedBands(Band half);

// The rescue-weight update follows the classification send only at a final-inspection (DIF)
// terminal of a company whose final classification comes after the weighing
// (MODO_CLASSIFICACAO_FINAL 2).
bool updatesRescueWeight(const StationParameters& parametros, bool terminalDif);

// "Lote <nr_lote_abate> - Sequêncial <nr_sequencial> - Banda <nr_banda>" of the classification
// row (classificationToSend); the values empty when there is no row.
QString classificationIdentifier(const db::ResultRows& rows);
// "Lote <NUMERO_LOTE> - Banda 1 e 2 - Sequência <SEQUENCIA>" of the first rescue-weight row
// (rescueWeightToSend), the same for every band it sends; the values empty without rows.
QString rescueWeightIdentifier(const db::ResultRows& rows);

}  // namespace station
