#pragma once
// The reason dialog's statements: the reasons it offers for a destination priority, the halves
// stored in an address on a slaughter day, and whether a reason downgrades a destination for
// one half that does not have it yet.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "session/Band.h"

namespace db {
class Database;
}

namespace reasons {

struct OfferedReason {
    QString sigla;
    QString descricao;  // its first 20 characters, what the open list shows
};

// Active reasons shown to addressing that disqualify a destination of that PRIORIDADE and no
// destination of a higher one, one per distinct reason and destination, by SIGLA.
QList<OfferedReason> offeredReasons(db::Database& db, double prioridade);

struct StoredHalf {
    QVariant registro;  // ID_REGISTRO_ABATE
    station::Band banda;
};

// The halves stored in the address on that day, each once, by record: half A of the records
// whose ID_ENDERECO_ALMOXARIFADO is the address, half B of those whose
// ID_ENDERECO_ALMOXARIFADO_B is, each only with its final destination set, and the half being
// saved.
QList<StoredHalf> halvesInAddress(db::Database& db, const QDate& dataAbate,
                                  const QVariant& endereco, const StoredHalf& saving);

// DESCLASSIFICA of the active reason for the destination of that SIGLA is 1, and the half has
// no history entry for the reason and band yet.
bool downgradesHalf(db::Database& db, const QString& motivo, const QString& siglaDestino,
                    const StoredHalf& half);

}  // namespace reasons
