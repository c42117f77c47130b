#pragma once
// The station's side of the traceability service while it is shown: whether the plant has the
// service, how the saves tell it (at once, or through the outbox when the installation keeps its
// sends there), and the outbox's waiting sends on the status strip.

#include <memory>

#include "station/TraceabilityQueries.h"
#include "station/TraceabilityReport.h"

class StationFrame;
struct StationContext;

namespace station {

class OutboxSender;

class StationTraceability final : public TraceabilityReport {
  public:
    // outbox: the installation keeps its sends in the outbox ([Rastreabilidade] FilaDeEnvio).
    StationTraceability(const StationContext& ctx, StationFrame& frame, bool outbox);
    ~StationTraceability() override;
    StationTraceability(const StationTraceability&) = delete;
    StationTraceability& operator=(const StationTraceability&) = delete;

    // The station is shown: the integration check is read and, with the outbox, its sender
    // starts (it delivers at once what an earlier run of this workstation left waiting).
    void open();
    // The station closes: the sender ends its round and stops; entries left wait for the next run.
    void close();
    // The outbox's waiting sends on the status strip; nothing without the outbox.
    void showPending();

    void inTransaction(db::Database& db, const SavedClassification& saved) override;
    void afterCommit(const SavedClassification& saved) override;

  private:
    const StationContext& ctx_;
    StationFrame& frame_;
    const bool outbox_;
    TraceabilityIntegration integration_;
    std::unique_ptr<OutboxSender> sender_;
    std::unique_ptr<TraceabilityReport> report_;
};

}  // namespace station
