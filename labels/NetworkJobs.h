#pragma once
// The bound on a label job going out to network printers, and the printers of this run that
// hung on one. The bound counts the time spent waiting on printers, not the pauses the label
// engine makes between copies, so a long job to a working printer is never cut short. A printer
// that accepts the connection and then reads nothing would otherwise hold the station for every
// wait of the job in turn (connect, status, send, confirm), on every save; with a bound the whole
// job has one, and a printer that hung is told at once on the next save instead of being waited for
// again, until a job to it goes through.

#include <QSet>
#include <QString>
#include <chrono>

namespace labels {

class NetworkJobs final {
  public:
    // What a job does with a printer that hung on an earlier one: a save's labels tell it at
    // once (the line must not wait twice); a print the operator asks for tries it again.
    enum class Stalled { ToldAtOnce, TriedAgain };

    void begin(std::chrono::milliseconds bound, Stalled stalled);
    void end();

    // How long a wait of ms may take now: ms, or what is left of the job's bound when that is
    // less (1 at least, so a wait still looks once).
    int bounded(int ms) const;
    // A wait took ms of the job's bound.
    void spent(qint64 ms);
    // True when address hung on an earlier job and the job under way tells it at once.
    bool toldAtOnce(const QString& address) const;
    void hung(const QString& address) { stalled_.insert(address); }
    void answered(const QString& address) { stalled_.remove(address); }

  private:
    bool active_ = false;
    qint64 leftMs_ = 0;
    Stalled policy_ = Stalled::TriedAgain;
    QSet<QString> stalled_;
};

}  // namespace labels
