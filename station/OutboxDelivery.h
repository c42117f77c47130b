#pragma once
// One pass of the traceability outbox over a workstation's entries, on the sender's own
// connection: each entry that is due goes out with the same requests, three attempts and log
// entries as the direct send after a save; an accepted one is deleted, a failed one waits a
// growing pause before its next round. The sender (OutboxSender) runs passes on its thread.

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "station/OutboxQueries.h"

namespace db {
class Database;
}

namespace station {

// The pause after a failed round: first, doubling with each further failed round, never more
// than cap. A service that is down for the night is asked about once a minute per carcass, and
// one that comes back is used again within seconds of an outage of a few seconds.
struct OutboxPacing {
    std::chrono::milliseconds first{1000};
    std::chrono::milliseconds cap{60000};

    std::chrono::milliseconds pauseAfter(int failedRounds) const;
};

struct OutboxPassResult {
    int delivered = 0;     // accepted by the service and deleted
    int dropped = 0;       // nothing to send any more (reversed): deleted unsent
    int failedRounds = 0;  // rounds of three attempts that all failed
    bool more = false;     // the pass stopped at its batch limit with entries left
    // The earliest time an entry left waiting is due; none when nothing waits.
    std::optional<QDateTime> nextDue;
};

class OutboxDelivery final {
  public:
    // caFile: the plant's CA for https (the installation's setting).
    OutboxDelivery(db::Database& db, QString estacao, OutboxPacing pacing, QString caFile);

    // Entries taken per pass: a pass reads them at once, so a long backlog goes in batches.
    static constexpr int kBatch = 500;

    // Sends every due entry oldest first, never one of a record while an older entry of the
    // same record still waits, so a carcass's sends reach the service in the order it was
    // saved. stopRequested is asked between entries; pendingChanged gets the workstation's
    // count of waiting entries each time it changes. Throws db::DbError when the connection
    // fails outside a send (the entry then stays as it was).
    OutboxPassResult run(const std::function<bool()>& stopRequested,
                         const std::function<void(int)>& pendingChanged);

  private:
    enum class Outcome { Delivered, NothingToSend, Failed };
    Outcome send(const OutboxEntry& entry);
    Outcome sendClassification(const OutboxEntry& entry);
    Outcome sendRescueWeight(const OutboxEntry& entry);

    db::Database& db_;
    QString estacao_;
    OutboxPacing pacing_;
    QString caFile_;
};

}  // namespace station
