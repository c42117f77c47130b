#include "station/OutboxSender.h"

#include <QUuid>

#include "db/AppError.h"
#include "db/Database.h"
#include "session/DailyLog.h"
#include "session/InstallationSettings.h"
#include "session/SessionError.h"

namespace station {

namespace {

// With nothing due the thread still looks now and then: a wake-up is only missed when entries
// were written without this sender's station knowing (another process of the workstation).
constexpr std::chrono::milliseconds kIdleLook{60000};

}  // namespace

QString outboxStatusText(int pending) {
    if (pending <= 0)
        return QStringLiteral("Rastreabilidade: em dia");
    if (pending == 1)
        return QStringLiteral("Rastreabilidade: 1 envio pendente");
    return QStringLiteral("Rastreabilidade: %1 envios pendentes").arg(pending);
}

OutboxSender::OutboxSender(const db::Database& station, QString estacao, OutboxPacing pacing)
    : params_(station.params()),
      afterConnect_(station.afterConnect()),
      estacao_(std::move(estacao)),
      pacing_(pacing) {}

OutboxSender::~OutboxSender() {
    stop();
}

void OutboxSender::setPendingChanged(std::function<void(int)> callback) {
    pendingChanged_ = std::move(callback);
}

void OutboxSender::start() {
    if (thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        woken_ = true;
    }
    thread_ = std::thread([this] { run(); });
}

void OutboxSender::stop() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wakeUp_.notify_all();
    thread_.join();
}

void OutboxSender::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wakeUp_.notify_all();
}

bool OutboxSender::stopping() const {
    std::lock_guard lock(mutex_);
    return stop_;
}

bool OutboxSender::pause(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    wakeUp_.wait_for(lock, timeout, [this] { return stop_ || woken_; });
    woken_ = false;
    return stop_;
}

void OutboxSender::log(const QString& text) const {
    try {
        DailyLog(defaultLogFolder()).save(text, QStringLiteral("Rastreabilidade_"));
    } catch (const SessionError&) {
        // The sender has no operator to tell; a log it cannot write changes nothing it does.
    }
}

void OutboxSender::run() {
    // The connection lives and dies on this thread, as the driver requires.
    db::Database db(QStringLiteral("OutboxSender-") + QUuid::createUuid().toString(QUuid::Id128));
    db.setParams(params_);
    db.setAfterConnect(afterConnect_);
    OutboxDelivery delivery(db, estacao_, pacing_, installationTraceCaFile());
    const auto changed = [this](int count) {
        if (pending_.exchange(count) != count && pendingChanged_)
            pendingChanged_(count);
    };
    int connectionFailures = 0;
    bool stop = false;
    while (!stop) {
        std::chrono::milliseconds wait = kIdleLook;
        try {
            if (!db.isOpen())
                db.open();
            const OutboxPassResult pass = delivery.run([this] { return stopping(); }, changed);
            connectionFailures = 0;
            delivered_ += pass.delivered;
            dropped_ += pass.dropped;
            failedRounds_ += pass.failedRounds;
            if (pass.more && (pass.delivered > 0 || pass.dropped > 0))
                wait = std::chrono::milliseconds(0);
            else if (pass.nextDue)
                wait = std::chrono::milliseconds(
                    std::max<qint64>(0, QDateTime::currentDateTime().msecsTo(*pass.nextDue)));
        } catch (const AppError& error) {
            // The database is out of reach: the entries are safe in it, so the sender only
            // waits and connects again, growing its pause as it does for the service.
            log(QStringLiteral("Envios pendentes da estação %1: %2")
                    .arg(estacao_, error.message()));
            db.close();
            wait = pacing_.pauseAfter(++connectionFailures);
        }
        stop = pause(wait);
    }
}

}  // namespace station
