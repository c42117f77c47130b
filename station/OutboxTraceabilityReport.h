#pragma once
// The installation's other way of telling the traceability service about a save: the sends go
// into the plant database's outbox inside the save's transaction, and the workstation's sender
// delivers them on its own thread, so the operator never waits for the service and a station
// killed right after a commit still delivers once it runs again.
//
// The outbox is a table in the plant database, not a file of the workstation: written in the
// save's own transaction, an entry exists exactly when its classification was committed, and
// nothing has to be reconciled between two stores after a crash.

#include "station/TraceabilityReport.h"

struct StationContext;

namespace station {

class OutboxSender;
class TraceabilityIntegration;

class OutboxTraceabilityReport final : public TraceabilityReport {
  public:
    // ctx gives the company, the workstation and the company's parameters as they are at each
    // save; the integration check decides whether the plant has the service at all.
    OutboxTraceabilityReport(const StationContext& ctx, TraceabilityIntegration& integration,
                             OutboxSender& sender);

    // One entry per request the direct send would make, in its order: the classification of
    // each reported band, then (final inspection after the weighing) each band's rescue weight.
    void inTransaction(db::Database& db, const SavedClassification& saved) override;
    // Wakes the sender.
    void afterCommit(const SavedClassification& saved) override;

  private:
    const StationContext& ctx_;
    TraceabilityIntegration& integration_;
    OutboxSender& sender_;
};

}  // namespace station
