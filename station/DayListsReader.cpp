#include "station/DayListsReader.h"

#include <QMetaObject>
#include <QUuid>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "db/AppError.h"
#include "db/Database.h"

namespace station {

namespace {

// How long a read waits for more asks before it starts.
constexpr std::chrono::milliseconds kGather{250};

}  // namespace

DayLists readDayLists(db::Database& db, const DayListsQuery& query) {
    DayLists out;
    out.porLote = query.porLote;
    if (query.porLote)
        out.lotes = lotCounts(db, query.empresa, query.dia);
    out.ultimaSequencia = lastClassifiedSequence(db, query.empresa, query.dia, query.terminalDif);
    out.recentes = recentCarcasses(db, query.empresa, query.dia, query.terminalDif);
    return out;
}

// What the station's side and the reader's thread share. The thread keeps it alive, so a
// station that closes with a read under way does not wait for it.
struct DayListsReader::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::pair<DayListsQuery, quint64>> pending;
    bool reading = false;
    int undelivered = 0;  // results sent to the station's thread and not yet handed over
    bool stopping = false;
    bool finished = false;
    std::condition_variable ended;

    db::ConnectionParams params;
    std::function<void(db::Database&)> afterConnect;
    QObject* receiver = nullptr;  // outlives the reader: the station drops the reader first
    Delivery deliver;
};

DayListsReader::DayListsReader(const db::Database& station, QObject* receiver, Delivery deliver)
    : shared_(std::make_shared<Shared>()) {
    shared_->params = station.params();
    shared_->afterConnect = station.afterConnect();
    shared_->receiver = receiver;
    shared_->deliver = std::move(deliver);
    std::thread([s = shared_] { run(s); }).detach();
}

DayListsReader::~DayListsReader() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
    shared_->pending.reset();
    shared_->wake.notify_all();
    // A read under way on a slow server ends by itself; its result goes nowhere.
    shared_->ended.wait_for(lock, std::chrono::seconds(1), [this] { return shared_->finished; });
}

void DayListsReader::read(const DayListsQuery& query, quint64 generation) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->pending = std::make_pair(query, generation);
    shared_->wake.notify_all();
}

bool DayListsReader::busy() const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->reading || shared_->pending.has_value() || shared_->undelivered > 0;
}

void DayListsReader::run(const std::shared_ptr<Shared>& s) {
    // Made, used and dropped on this thread, as a Qt SQL connection must be.
    db::Database db(QStringLiteral("listas-do-dia-") + QUuid::createUuid().toString(QUuid::Id128));
    db.setParams(s->params);
    db.setAfterConnect(s->afterConnect);
    for (;;) {
        std::pair<DayListsQuery, quint64> ask;
        {
            std::unique_lock<std::mutex> lock(s->mutex);
            s->reading = false;
            s->wake.wait(lock, [&] { return s->stopping || s->pending.has_value(); });
            // The saves of a quick run of reads are gathered into one read of the day: it still
            // shows within a second, and never takes the server and the machine from the saves
            // themselves, one read per save.
            s->reading = true;
            s->wake.wait_for(lock, kGather, [&] { return s->stopping; });
            if (s->stopping)
                break;
            ask = *s->pending;
            s->pending.reset();
            s->reading = true;
        }
        DayListsRead result;
        result.generation = ask.second;
        try {
            if (!db.isOpen())
                db.open();
            result.lists = readDayLists(db, ask.first);
        } catch (const AppError& e) {
            // The next ask opens the connection again: a server that went away and came back
            // costs one failed read, shown on the status strip, and nothing else.
            result.error = e.message();
            db.close();
        } catch (const std::exception& e) {
            result.error = QString::fromLocal8Bit(e.what());
            db.close();
        }
        {
            const std::lock_guard<std::mutex> lock(s->mutex);
            if (s->stopping)
                break;
            // Counted until the station has it, so busy() tells a test or the script mode when
            // the lists on screen are the read's. A station gone meanwhile drops it unseen.
            ++s->undelivered;
            QMetaObject::invokeMethod(
                s->receiver,
                [s, result] {
                    {
                        const std::lock_guard<std::mutex> hand(s->mutex);
                        --s->undelivered;
                    }
                    if (s->deliver)
                        s->deliver(result);
                },
                Qt::QueuedConnection);
        }
    }
    db.close();
    const std::lock_guard<std::mutex> lock(s->mutex);
    s->reading = false;
    s->finished = true;
    s->ended.notify_all();
}

}  // namespace station
