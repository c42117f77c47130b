#pragma once
// Reads the day's lists off the line's path: a connection of its own, on a thread of its own,
// so a save never waits for the whole day to be read again and another station's work still
// shows within a second of asking. A read starts a quarter of a second after the ask, so the
// asks of a quick run of saves make one read; at most one read runs at a time, and asking
// again meanwhile makes one more once it ends, whatever the number of asks. Nothing is written.

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "station/DayLists.h"

namespace db {
class Database;
}

namespace station {

// What one read asks for.
struct DayListsQuery {
    int empresa = 0;
    QDate dia;
    bool terminalDif = false;
    bool porLote = false;
};

// What one read gave: the lists, or why there are none. generation is the ask's own, so the
// station can tell a read begun before its latest save from one begun after it.
struct DayListsRead {
    quint64 generation = 0;
    std::optional<DayLists> lists;
    QString error;  // the database's message when the read failed
};

// The day's lists as one fresh read on db.
DayLists readDayLists(db::Database& db, const DayListsQuery& query);

class DayListsReader final {
  public:
    using Delivery = std::function<void(const DayListsRead&)>;

    // The reader's connection is set up as station's (its login and session steps) and opened
    // on the reader's thread when first needed, again after a failure. deliver runs on the
    // thread of receiver's, as that thread's event loop gets to it.
    DayListsReader(const db::Database& station, QObject* receiver, Delivery deliver);
    // Returns within a second even with a read under way: its result is then dropped.
    ~DayListsReader();
    DayListsReader(const DayListsReader&) = delete;
    DayListsReader& operator=(const DayListsReader&) = delete;

    void read(const DayListsQuery& query, quint64 generation);
    // True while a read runs or waits to run (tests and the script mode wait for it to end).
    bool busy() const;

  private:
    struct Shared;
    // The reader's thread: reads what is asked until the station stops it.
    static void run(const std::shared_ptr<Shared>& s);

    std::shared_ptr<Shared> shared_;
};

}  // namespace station
