#pragma once
// The lists of the day the station shows beside the carcass in hand, as one value: what a fresh
// read of the day gives, and what a save of this station changes in it without reading the day
// again.

#include <QList>
#include <QString>
#include <optional>

#include "station/StationLists.h"

namespace station {

struct DayLists {
    bool porLote = false;                // the company shows the per-lot lists
    LotCounts lotes;                     // empty without them
    std::optional<int> ultimaSequencia;  // the last one classified at this kind of terminal
    QList<RecentCarcass> recentes;       // newest first
    bool operator==(const DayLists&) const;
};

// One record of the day as a save of this station left it, read back by its key: what the
// lists hold of it before the save (from the record in hand) and after.
struct StoredRecord {
    qint64 registro = 0;
    qlonglong lote = 0;
    int sequencia = 0;
    // The per-lot lists' group of the record before and after the save: its species'
    // description and whether it holds a weighing.
    QString especieAntes, especieDepois;
    bool pesadoAntes = false, pesadoDepois = false;
    // Its rows of the recent list now, as the day's read would list them.
    QList<RecentCarcass> recentes;
};

// The lists once `stored` is in them: the record leaves its old per-lot group for its new one,
// its sequence is the last one classified, and its recent rows replace the ones it had.
void applyStored(DayLists& lists, const StoredRecord& stored);

}  // namespace station
