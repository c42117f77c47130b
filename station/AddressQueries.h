#pragma once
// What the cold-chamber addressing reads: the addresses with room on a slaughter day, a
// chamber's totals, what an address holds (its block, its positions, the products in it), and
// the destinations of what is stored in it. Nothing here writes.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "session/Band.h"
#include "station/StationView.h"

class ReferenceList;

namespace db {
class Database;
}

namespace station {

// The active addresses of the company's active, released chambers that still have room on the
// day, in storage order (Q_Endereco); the list opens on its first row.
void openAddressList(ReferenceList& list, db::Database& db, int empresa, const QDate& day);

// The totals of the chamber of the address on the day (Q_Camara); closed when the address is
// in no chamber. Under per-half work each stored half counts one half.
ChamberTotals chamberTotals(db::Database& db, const QDate& day, const QVariant& endereco,
                            bool porBanda);

// Makes the saves that store into the address's chamber wait for each other, so the counts
// read after it stay true until the save ends (the lock is held until commit or rollback).
void lockChamberOf(db::Database& db, const QVariant& endereco);

// The reason of the address's latest block while it is blocked; none when it is not.
std::optional<QString> blockReason(db::Database& db, const QVariant& endereco);

// An active address and what it holds (ValidaPosicoesEndereco's row).
struct AddressPositions {
    QString descricao;
    QString tipoEndereco;     // "U" single, "C" collective
    QString modoArmazenagem;  // null counts as "C"
    int alocado = 0;
    double numeroPosicoes = 0;
    double quantidadeEnderecada = 0;  // labelled pieces in storage (continuous classification)
    double qtdeEnderecada = 0;        // classified and not weighed out (classification by half)
};
// modoClassificacaoFinal picks which count applies (the other is 0); none when the address is
// not active or does not exist.
std::optional<AddressPositions> addressPositions(db::Database& db, const QVariant& endereco,
                                                 int modoClassificacaoFinal, bool porBanda);

// The product of a species: its SEQUENCIAL_PRODUTO (0 without one) and "ID - DESCRICAO".
struct SpeciesProduct {
    qint64 produto = 0;
    QString especie;
};
std::optional<SpeciesProduct> speciesProduct(db::Database& db, const QVariant& especie);

// Pieces of another product than `produto` stored in an address that does not allow mixing.
struct StoredProduct {
    double quantidade = 0;
    QString codigo;
    QString descricao;
};
std::optional<StoredProduct> otherProductStored(db::Database& db, const QVariant& endereco,
                                                qint64 produto, bool porBanda);

// The chamber of an address (null when none), and whether that chamber's latest release row of
// another day says it is not released.
struct AddressChamber {
    QVariant idCamara;
    bool heldClosed = false;
};
AddressChamber chamberOfAddress(db::Database& db, const QVariant& endereco, const QDate& day);

// A market destination as the destination check weighs it.
struct DestinationGrade {
    double prioridade = 0;  // 0 when there is none
    QString descricao;
    QString sigla;
};
// The best-graded (lowest PRIORIDADE) final destination among the other halves of the day
// stored in the address (not the half of `registro` being saved), and how many halves of the
// day with a final destination it holds, that one included.
struct AddressGrade {
    DestinationGrade melhor;
    int halves = 0;
};
AddressGrade addressGrade(db::Database& db, const QVariant& endereco, const QDate& day,
                          const QVariant& registro, Band banda);
// The destination the chamber's halves are downgraded to on the day (the database decides).
DestinationGrade downgradedDestination(db::Database& db, const QVariant& idCamara, const QDate& day,
                                       Band banda);
// A destination by its id; empty when there is none.
DestinationGrade destinationGrade(db::Database& db, const QVariant& idDestino);
// The final destination the record's half holds (PROCEDENCIA_CLASSFINAL_B for half B, else
// PROCEDENCIA_CLASSFINAL); empty when it has none.
DestinationGrade ownDestination(db::Database& db, const QVariant& registro, Band banda);

}  // namespace station
