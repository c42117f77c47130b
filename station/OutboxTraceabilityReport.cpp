/*
 * Queues a save's requests in two steps: the entries are inserted on the save's own connection,
 * and the sender is woken once the commit is done. Waking it earlier would let its separate
 * connection look before the rows are visible.
 */
#include "station/OutboxTraceabilityReport.h"

#include "station/OutboxQueries.h"
#include "station/OutboxSender.h"
#include "station/StationContext.h"
#include "station/TraceabilityQueries.h"
#include "station/TraceabilitySends.h"

namespace station {

OutboxTraceabilityReport::OutboxTraceabilityReport(const StationContext& ctx,
                                                   TraceabilityIntegration& integration,
                                                   OutboxSender& sender)
    : ctx_(ctx), integration_(integration), sender_(sender) {}

void OutboxTraceabilityReport::inTransaction(db::Database& db, const SavedClassification& saved) {
    if (!integration_.configured(db))
        return;
    OutboxEntry entry;
    entry.empresa = ctx_.empresa;
    entry.registro = saved.registro;
    entry.lote = saved.lote;
    entry.terminalDif = saved.terminalDif;
    const QList<int> bands = reportedBands(saved.banda);
    // One entry object is reused with only the band changing. Classifications are inserted first
    // so that they get the lower ids, which the sender's reading order follows: bands 1 and 2 give
    // C1, C2, P1, P2.
    for (const int band : bands) {
        entry.banda = band;
        insertOutboxEntry(db, ctx_.estacao, entry);
    }
    if (!updatesRescueWeight(ctx_.parametros, saved.terminalDif))
        return;
    entry.kind = OutboxEntry::Kind::RescueWeight;
    for (const int band : bands) {
        entry.banda = band;
        insertOutboxEntry(db, ctx_.estacao, entry);
    }
}

void OutboxTraceabilityReport::afterCommit(const SavedClassification&) {
    sender_.wake();
}

}  // namespace station
