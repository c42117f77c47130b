#include "station/StationSaver.h"

#include "db/DbError.h"
#include "station/CarcassInHand.h"
#include "station/CarcassSave.h"
#include "station/ConnectionWatch.h"
#include "station/StationMessages.h"

namespace {

// Marks the save running while alive, also when it leaves by an exception.
class Running final {
  public:
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

  private:
    bool& flag_;
};

}  // namespace

SaveResult StationSaver::save() {
    // A save that shows a message or prints lets events run; none of them starts a second
    // save on the same record inside this one.
    if (saving_)
        return SaveResult::Busy;
    const Running running(saving_);
    try {
        parts_.connection.check();
        CarcassSave save(parts_);
        return save.run();
    } catch (const db::DbError& e) {
        // The database failed outside the transaction's own handling (a dropped connection):
        // nothing is half stored; the operator is told and the next badge reconnects.
        parts_.connection.suspect();
        parts_.carcass.registro.cancel();
        parts_.carcass.emEdicao = false;
        parts_.messages.error(e.message());
        return SaveResult::Failed;
    }
}
