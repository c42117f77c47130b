#pragma once
// The weighing station's save: the carcass's record linked to the oldest weighing of its lot
// that no record has claimed, the classification copied from that weighing, the record marked
// classified and printed, and the quality occurrences noted for it, all in one transaction.

#include <QList>
#include <QString>
#include <QVariant>

#include "station/OccurrenceList.h"

namespace db {
class Database;
}

namespace weighing {

struct WeighingSaveInput {
    QVariant idRegistroAbate;
    QVariant idLoteAbate;
    QVariant especie;  // the record's ID_ESPECIE as it was read
    int informaGeneroPrimeiroPonto = 0;
    int empresa = 0;
    QString estacao;                       // this workstation's name
    QList<PendingOccurrence> ocorrencias;  // stored with the record, in this order
};

struct WeighingSaveResult {
    enum class Outcome {
        Saved,
        // The record was classified meanwhile (the same badge read at another station).
        AlreadyRead,
        // No weighing of the lot is left for it.
        NoWeighing,
        // The weighings it could take were claimed by other stations while it looked.
        ClaimedElsewhere,
    };
    Outcome outcome = Outcome::NoWeighing;
    QVariant idCarcacaPesagem;
};

// Runs the whole save; on any outcome but Saved, and on an exception, nothing is stored.
WeighingSaveResult saveWeighing(db::Database& db, const WeighingSaveInput& input);

// The weighing the save would take now (outside any transaction): null when none.
QVariant oldestUnclaimedWeighing(db::Database& db, const QVariant& idLoteAbate, int empresa,
                                 const QString& estacao);

}  // namespace weighing
