#pragma once
// The plant's usual traceability report: nothing is kept with the classification, and once it
// is committed the station sends it at once, the operator waiting for the service's answers.
// The classification of each band the save covered goes first, then, at a final-inspection
// terminal weighing after the classification, the rescue weight of the same bands.
//
// A request the service refuses or never answers is the client's to retry and log; it does not
// reach the operator. What the client raises before it sends anything (an operation without a
// registered address, a database error reading the rows or the credentials) leaves afterCommit
// for the save to tell the operator: the classification is committed regardless.

#include <memory>

#include "station/TraceabilityReport.h"

struct StationContext;

namespace trace {
class TFMXEcoTrace;
}

namespace station {

class TraceabilityIntegration;

class DirectTraceabilityReport final : public TraceabilityReport {
  public:
    // integration: the station's check, open while the station is shown.
    DirectTraceabilityReport(const StationContext& context, TraceabilityIntegration& integration)
        : ctx_(context), integration_(integration) {}

    // Nothing waits in the database: the sends follow the commit.
    void inTransaction(db::Database&, const SavedClassification&) override {}
    // Throws AppError (db::DbError, trace::TraceError) when a send could not start.
    void afterCommit(const SavedClassification& saved) override;

  private:
    void sendClassification(const SavedClassification& saved);
    void sendRescueWeight(const SavedClassification& saved);
    // A client for the API named ECOTRACE of the station's company, on the station's
    // connection. It reads the address and credentials itself and needs no port of its own.
    std::unique_ptr<trace::TFMXEcoTrace> client() const;

    const StationContext& ctx_;
    TraceabilityIntegration& integration_;
};

}  // namespace station
