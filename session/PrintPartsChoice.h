#pragma once
// The pieces and halves an operator ticks in the message window's maintenance mode, and how the
// caller hands them to the label statements: as key lists in ZELTA.CLAUSULA_IN (key 1 the
// pieces: 1 hindquarter, 2 forequarter, 3 plate; key 2 the halves: 1 A, 2 B).

namespace db {
class Database;
}

struct PrintPartsChoice {
    bool traseiro = true;
    bool dianteiro = true;
    bool pontaAgulha = true;
    bool bandaA = true;
    bool bandaB = true;

    bool anyPiece() const { return traseiro || dianteiro || pontaAgulha; }
    bool anyHalf() const { return bandaA || bandaB; }
};

inline constexpr int kClausulaPecas = 1;
inline constexpr int kClausulaBandas = 2;

// Writes the ticked pieces and halves through InsereClausulaIn, in the caller's transaction.
void InsereEscolhaPecas(db::Database& db, const PrintPartsChoice& choice);
