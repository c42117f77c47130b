#include "station/OutboxDelivery.h"

#include <QSet>
#include <algorithm>

#include "db/Database.h"
#include "db/DbError.h"
#include "station/TraceabilityQueries.h"
#include "station/TraceabilitySends.h"
#include "trace/EcoTrace.h"
#include "trace/TraceError.h"

namespace station {

std::chrono::milliseconds OutboxPacing::pauseAfter(int failedRounds) const {
    std::chrono::milliseconds pause = first;
    for (int i = 1; i < failedRounds && pause < cap; ++i)
        pause *= 2;
    return std::min(pause, cap);
}

OutboxDelivery::OutboxDelivery(db::Database& db, QString estacao, OutboxPacing pacing,
                               QString caFile)
    : db_(db), estacao_(std::move(estacao)), pacing_(pacing), caFile_(std::move(caFile)) {}

OutboxPassResult OutboxDelivery::run(const std::function<bool()>& stopRequested,
                                     const std::function<void(int)>& pendingChanged) {
    OutboxPassResult result;
    int pending = outboxCount(db_, estacao_);
    pendingChanged(pending);
    const std::vector<OutboxEntry> entries = outboxEntries(db_, estacao_, kBatch);
    result.more = int(entries.size()) == kBatch;

    // Records with an older entry still waiting: their later entries wait behind it.
    QSet<QString> held;
    const auto wait = [&](const OutboxEntry& entry, const QDateTime& due) {
        held.insert(entry.registro.toString());
        if (!result.nextDue || due < *result.nextDue)
            result.nextDue = due;
    };

    for (const OutboxEntry& entry : entries) {
        if (stopRequested())
            break;
        if (held.contains(entry.registro.toString()))
            continue;
        if (entry.nextTry.isValid() && entry.nextTry > QDateTime::currentDateTime()) {
            wait(entry, entry.nextTry);
            continue;
        }
        Outcome outcome = Outcome::Failed;
        try {
            outcome = send(entry);
        } catch (const AppError&) {
            // The database failed under the send's own queries, or the operation has no
            // address registered: the round failed like one the service refused, and the entry
            // waits its pause. A connection that is gone fails the write below as well, which
            // ends the pass for the sender to connect again.
        }
        if (outcome == Outcome::Failed) {
            const int rounds = entry.rounds + 1;
            const QDateTime due =
                QDateTime::currentDateTime().addMSecs(qint64(pacing_.pauseAfter(rounds).count()));
            recordFailedRound(db_, entry.id, rounds, due);
            ++result.failedRounds;
            wait(entry, due);
            continue;
        }
        // Deleted once the service accepted it: a failure between the answer and this delete
        // sends the entry again later, which the service takes as it takes a repeated save.
        deleteOutboxEntry(db_, entry.id);
        if (outcome == Outcome::Delivered)
            ++result.delivered;
        else
            ++result.dropped;
        pendingChanged(--pending);
    }
    return result;
}

OutboxDelivery::Outcome OutboxDelivery::send(const OutboxEntry& entry) {
    return entry.kind == OutboxEntry::Kind::RescueWeight ? sendRescueWeight(entry)
                                                         : sendClassification(entry);
}

OutboxDelivery::Outcome OutboxDelivery::sendClassification(const OutboxEntry& entry) {
    // The classification as it stands now. A record reversed since its save is no longer
    // classified and gives no row: there is nothing to tell the service, as the direct send
    // sends nothing and logs nothing for a record without a row.
    const db::ResultRows rows =
        classificationToSend(db_, entry.lote, entry.registro, entry.terminalDif, entry.banda);
    if (rows.rows.empty())
        return Outcome::NothingToSend;
    trace::TFMXEcoTrace eco(caFile_);
    eco.setCodigoEmpresaAutenticacao(entry.empresa);
    eco.setSQLConexao(&db_);
    eco.setIdentificador(classificationIdentifier(rows));
    return eco.EnviaClassificaoAbateEcotraceMETODO(&rows, 0) ? Outcome::Delivered : Outcome::Failed;
}

OutboxDelivery::Outcome OutboxDelivery::sendRescueWeight(const OutboxEntry& entry) {
    // The weights do not depend on the classification, but the update replaces the weight of a
    // classification the service holds: once the record was reversed there is none to update.
    if (!recordClassified(db_, entry.registro))
        return Outcome::NothingToSend;
    const db::ResultRows rows =
        rescueWeightToSend(db_, entry.registro, entry.lote, entry.banda == 2 ? Band::B : Band::A);
    const std::size_t row = std::size_t(entry.banda - 1);
    if (row >= rows.rows.size())
        return Outcome::NothingToSend;
    trace::TFMXEcoTrace eco(caFile_);
    eco.setCodigoEmpresaAutenticacao(entry.empresa);
    eco.setSQLConexao(&db_);
    eco.setIdentificador(rescueWeightIdentifier(rows));
    return eco.AtualizaPesoResgateEcotraceMETODO(&rows, row) ? Outcome::Delivered : Outcome::Failed;
}

}  // namespace station
