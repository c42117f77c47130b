#pragma once
// The order of halves a company that classifies half by half may demand: after half A of a
// carcass, half B of the same carcass; never a half B first.

#include <QString>
#include <optional>

#include "station/StationLists.h"

namespace station {

// The refusal for classifying `banda` of the carcass with sequence `sequencia` after `last`
// (nothing: no half classified yet); empty when the order is kept.
QString bandOrderRefusal(const std::optional<RecentCarcass>& last, int sequencia, Band banda);

}  // namespace station
