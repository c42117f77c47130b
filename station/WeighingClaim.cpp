/*
 * Takes the row lock on one weighing and only then counts the other records linked to it, which is
 * what makes the answer reliable.
 */
#include "WeighingClaim.h"

#include "db/Query.h"
#include "db/RowLock.h"

namespace station {

bool claimWeighing(db::Database& db, const QVariant& idCarcacaPesagem, const QVariant& idRegistro) {
    db::lockRow(db, QStringLiteral("ZELTA_PEC.CARCACA_PESAGEM"),
                QStringLiteral("ID_CARCACA_PESAGEM"), idCarcacaPesagem);
    // A count taken before the lock could miss a link committed meanwhile. The record's own link
    // is left out, so saving it again still counts 0.
    return db::scalar(db,
                      QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE\n"
                                     " WHERE ID_CARCACA_PESAGEM = :pesagem\n"
                                     "   AND ID_REGISTRO_ABATE <> :registro"),
                      {{QStringLiteral("pesagem"), idCarcacaPesagem},
                       {QStringLiteral("registro"), idRegistro}})
               .toLongLong() == 0;
}

}  // namespace station
