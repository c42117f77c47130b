#pragma once
// The order of halves a company that classifies half by half may demand: after half A of a
// carcass, half B of the same carcass; never a half B first.

#include <QDate>
#include <QString>
#include <optional>

#include "station/StationLists.h"

namespace db {
class Database;
}

namespace station {

// The last half classified at a terminal of this kind that was already weighed: the fallback
// when no unweighed half is listed. Half A ("AB" by whole carcass) from DATA_CLASSIFICACAO,
// half B from DATA_CLASS_BANDA_B; only records with a weighing and a final destination.
std::optional<RecentCarcass> lastWeighedHalf(db::Database& db, int empresa, const QDate& day,
                                             bool terminalDif, bool porBanda);

// The refusal for classifying `banda` of the carcass with sequence `sequencia` after `last`
// (nothing: no half classified yet); empty when the order is kept.
QString bandOrderRefusal(const std::optional<RecentCarcass>& last, int sequencia, Band banda);

}  // namespace station
