#pragma once
// What the station shows of the line besides the carcass in hand: per-lot counts of classified
// and not yet classified animals, the last sequence classified at this terminal, and the most
// recent classified carcasses. All for one slaughter day and the session's company.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "session/Band.h"

namespace db {
class Database;
}

struct LotCount {
    qlonglong lote = 0;
    QString especie;  // species description; empty for a record without species
    int quantidade = 0;
};

struct RecentCarcass {
    int sequencia = 0;
    qint64 registro = 0;     // ID_REGISTRO_ABATE
    station::Band banda;     // the half classified, or the whole carcass
    QDateTime classificado;  // when that half (or carcass) was classified
    QString hora;            // "hh:mm:ss", as the grid shows it
    QString habilitacao;     // the destination's SIGLA
};

namespace station {

// The country setting that shows the per-lot lists ("5860").
bool showsLotLists(db::Database& db);

// The day's records per lot and species (lot, then species): those with a carcass weighing and
// those without.
struct LotCounts {
    QList<LotCount> classificados;
    QList<LotCount> aClassificar;
};
LotCounts lotCounts(db::Database& db, int empresa, const QDate& day);
// The slaughter sequence of the last record classified at a terminal of this kind (DIF or
// not); none when nothing has been classified yet that day.
std::optional<int> lastClassifiedSequence(db::Database& db, int empresa, const QDate& day,
                                          bool terminalDif);
// Whole carcasses (when the company works by whole carcass) or halves (when per half) of the
// day classified at a terminal of this kind, newest first.
QList<RecentCarcass> recentCarcasses(db::Database& db, int empresa, const QDate& day,
                                     bool terminalDif);
// The half the order of halves follows: the newest of those listed and of those classified
// after their weighing with their final destination (the company classifying half by half).
std::optional<RecentCarcass> lastHalfInOrder(db::Database& db, int empresa, const QDate& day,
                                             bool terminalDif);

// One record's rows of the recent list, as recentCarcasses() lists them for the day.
QList<RecentCarcass> recentRowsOf(db::Database& db, const QVariant& registro, int empresa,
                                  bool terminalDif);

// One record's group in the per-lot lists: its lot, sequence, species description and whether
// it holds a weighing; with the description of especieAntes, the species it had before a save.
struct RecordGroup {
    qlonglong lote = 0;
    int sequencia = 0;
    QString especie;
    bool pesado = false;
    QString especieAntes;
};
std::optional<RecordGroup> recordGroup(db::Database& db, const QVariant& registro,
                                       const QVariant& especieAntes);

}  // namespace station
