#include "station/StationTraceability.h"

#include "station/DirectTraceabilityReport.h"
#include "station/OutboxSender.h"
#include "station/OutboxTraceabilityReport.h"
#include "station/StationContext.h"
#include "station/StationView.h"

namespace station {

StationTraceability::StationTraceability(const StationContext& ctx, StationFrame& frame,
                                         bool outbox)
    : ctx_(ctx),
      frame_(frame),
      outbox_(outbox),
      report_(std::make_unique<DirectTraceabilityReport>(ctx, integration_)) {}

StationTraceability::~StationTraceability() = default;

void StationTraceability::open() {
    integration_.open(ctx_.db);
    if (!outbox_)
        return;
    // The sender delivers the entries of this workstation, whose name is known once the
    // station was created; it is made at the first showing and kept for the station's life.
    if (!sender_) {
        sender_ = std::make_unique<OutboxSender>(ctx_.db, ctx_.estacao);
        report_ = std::make_unique<OutboxTraceabilityReport>(ctx_, integration_, *sender_);
    }
    sender_->start();
    showPending();
}

void StationTraceability::close() {
    if (sender_)
        sender_->stop();
    integration_.close();
}

void StationTraceability::showPending() {
    if (!sender_)
        return;
    const int pending = sender_->pending();
    // Before its first count the sender has not looked yet: nothing to tell.
    if (pending < 0)
        return;
    // Red once sends wait through a refresh: the service has not taken them for seconds.
    frame_.showStatus(StationStatus::Traceability, pending == 0, outboxStatusText(pending));
}

void StationTraceability::inTransaction(db::Database& db, const SavedClassification& saved) {
    report_->inTransaction(db, saved);
}

void StationTraceability::afterCommit(const SavedClassification& saved) {
    report_->afterCommit(saved);
}

}  // namespace station
