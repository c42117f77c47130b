#pragma once
// Carcasses reach the weighing station in slaughter order: a badge whose sequence does not
// follow the last one printed today is asked about before it is taken.

#include <QString>
#include <optional>

namespace weighing {

// The question for sequence `sequencia` when `ultimaImpressa` was printed last (0: nothing
// printed today); nothing when it is the next one.
std::optional<QString> sequenceQuestion(int sequencia, int ultimaImpressa);

}  // namespace weighing
