#pragma once
// The workstation's traceability sender: a thread of its own that delivers the outbox's entries
// (OutboxDelivery) on a connection of its own, opened with the station connection's login and
// session set-up, so no save ever waits for the service. A save's commit wakes it; an entry
// that failed waits its pause; a connection that fails is opened again after a pause.
//
// The station owns one while the installation keeps its sends in the outbox; it starts it when
// the station opens and stops it when the station closes. Entries left behind (the service was
// down, the station was closed or killed) stay in the database and go when a sender of the same
// workstation runs again.

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "db/ConnectionParams.h"
#include "station/OutboxDelivery.h"

namespace db {
class Database;
}

namespace station {

// What the station shows of the outbox: "Rastreabilidade: em dia", "Rastreabilidade: 1 envio
// pendente", "Rastreabilidade: 12 envios pendentes".
QString outboxStatusText(int pending);

class OutboxSender final {
  public:
    // Takes the login and session set-up of the station's connection (not the connection: a
    // connection belongs to the thread that opened it). estacao: the workstation whose entries
    // it delivers.
    OutboxSender(const db::Database& station, QString estacao, OutboxPacing pacing = {});
    // Stops first.
    ~OutboxSender();
    OutboxSender(const OutboxSender&) = delete;
    OutboxSender& operator=(const OutboxSender&) = delete;

    // Called on the sender's thread with the count of waiting entries whenever it changes; the
    // station posts it to its window. Set before start().
    void setPendingChanged(std::function<void(int)> callback);

    // Starts the thread, which at once delivers whatever is waiting. Does nothing when running.
    void start();
    // Asks the thread to end and waits for it. The round of three attempts in progress, if any,
    // ends first: each attempt is bounded by the client's time-outs (a stalled service holds a
    // stop for a few seconds, as it held a save on the direct path); between entries and pauses
    // the thread ends at once.
    void stop();
    bool running() const { return thread_.joinable(); }
    // Entries were committed: look at once (the caller's thread; never blocks on a send).
    void wake();

    // The workstation's waiting entries as last counted; -1 before the first count.
    int pending() const { return pending_.load(); }

    // What the thread has done since start(), for the station's log and for tests.
    int delivered() const { return delivered_.load(); }
    int dropped() const { return dropped_.load(); }
    int failedRounds() const { return failedRounds_.load(); }

  private:
    void run();
    // Waits until woken, stopped or timeout passed; true when stopping.
    bool pause(std::chrono::milliseconds timeout);
    bool stopping() const;
    void log(const QString& text) const;

    db::ConnectionParams params_;
    std::function<void(db::Database&)> afterConnect_;
    QString estacao_;
    OutboxPacing pacing_;
    std::function<void(int)> pendingChanged_;

    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    bool stop_ = false;
    bool woken_ = false;

    std::atomic<int> pending_{-1};
    std::atomic<int> delivered_{0};
    std::atomic<int> dropped_{0};
    std::atomic<int> failedRounds_{0};
};

}  // namespace station
