#pragma once
// The statements of the traceability outbox: the entries a save owes the service, kept in
// ZELTA_PEC.CLASSIF_FINAL_ENVIO_PENDENTE until the workstation's sender delivered them.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Database;
}

namespace station {

// One send a save owes the service. Only keys: the request's body is read again when it goes.
struct OutboxEntry {
    enum class Kind { Classification, RescueWeight };

    qlonglong id = 0;  // given by the table; insertion order
    int empresa = 0;   // company whose credentials the request uses
    QVariant registro;
    QVariant lote;
    int banda = 1;  // 1 half A, 2 half B
    Kind kind = Kind::Classification;
    bool terminalDif = false;
    int rounds = 0;     // failed rounds so far
    QDateTime nextTry;  // invalid: due at once
};

// Inside the caller's transaction; the server's time stamps the entry. Throws db::DbError.
void insertOutboxEntry(db::Database& db, const QString& estacao, const OutboxEntry& entry);
// The workstation's entries, oldest first, at most limit of them.
std::vector<OutboxEntry> outboxEntries(db::Database& db, const QString& estacao, int limit);
int outboxCount(db::Database& db, const QString& estacao);
void deleteOutboxEntry(db::Database& db, qlonglong id);
void recordFailedRound(db::Database& db, qlonglong id, int rounds, const QDateTime& nextTry);
// Whether half A (or the whole carcass) of the record is still classified: a reversal undoes it.
bool recordClassified(db::Database& db, const QVariant& registro);

}  // namespace station
