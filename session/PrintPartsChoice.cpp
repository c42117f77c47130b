/*
 * Adds one key-list row per ticked box and deletes nothing, so rows from an earlier choice stay
 * unless ExcluiClausulaIn removes them first.
 */
#include "PrintPartsChoice.h"

#include <utility>

#include "SharedRoutines.h"

void InsereEscolhaPecas(db::Database& db, const PrintPartsChoice& choice) {
    // With only dianteiro and bandaB ticked, the rows are key 1 value 2 and key 2 value 2.
    const std::pair<bool, int> pieces[] = {
        {choice.traseiro, 1}, {choice.dianteiro, 2}, {choice.pontaAgulha, 3}};
    for (const auto& [ticked, code] : pieces)
        if (ticked)
            InsereClausulaIn(db, kClausulaPecas, code);
    const std::pair<bool, int> halves[] = {{choice.bandaA, 1}, {choice.bandaB, 2}};
    for (const auto& [ticked, code] : halves)
        if (ticked)
            InsereClausulaIn(db, kClausulaBandas, code);
}
