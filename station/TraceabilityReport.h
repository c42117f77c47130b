#pragma once
// How a save tells the traceability service about the classification it stored. The save calls
// inTransaction() inside its transaction, just before the commit, and afterCommit() once the
// classification is committed, outside any transaction. Two ways exist:
//   - sending at once after the commit, the operator waiting for the service's answers (the
//     plant's usual way);
//   - keeping the sends in the plant database with the classification and delivering them from
//     a sender of its own, so the operator never waits for the service (an installation's
//     choice).

#include <QVariant>

#include "session/Band.h"

namespace db {
class Database;
}

namespace station {

// The classification a save stored, as the sends find it again in the database.
struct SavedClassification {
    QVariant lote;      // ID_LOTE_ABATE of the record
    QVariant registro;  // ID_REGISTRO_ABATE
    Band banda;         // the half the save covered ("A", "B" or the whole carcass)
    bool terminalDif = false;
};

class TraceabilityReport {
  public:
    virtual ~TraceabilityReport() = default;

    // Inside the save's transaction: what must be sent is kept here, so it stands or falls with
    // the classification. Throws db::DbError, which rolls the save back.
    virtual void inTransaction(db::Database& db, const SavedClassification& saved) = 0;
    // After the commit. Never holds the classification back: the classification is stored.
    virtual void afterCommit(const SavedClassification& saved) = 0;
};

}  // namespace station
