#pragma once
// Claiming a carcass weighing for the record a save is storing, shared by both stations: two
// stations reading badges of one lot must never link the same weighing to two records.

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

namespace station {

// Told when the weighing a save picked went to another station's record and the lot has no
// other free weighing to take instead.
inline const QString kWeighingClaimedElsewhere = QStringLiteral(
    "Atenção! A pesagem desta carcaça acaba de ser vinculada por outra estação. Leia o crachá "
    "novamente. ");

// Holds the weighing's row until the save's transaction ends, then tells whether it is still
// free for idRegistro (no other record holds it). A station that picked the same weighing
// meanwhile either waits here for this save to end and then finds it taken, or took it first,
// in which case this save waited for that one's commit and sees its record now.
bool claimWeighing(db::Database& db, const QVariant& idCarcacaPesagem, const QVariant& idRegistro);

}  // namespace station
