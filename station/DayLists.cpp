#include "station/DayLists.h"

#include <algorithm>

namespace station {

namespace {

bool sameCount(const LotCount& a, const LotCount& b) {
    return a.lote == b.lote && a.especie == b.especie && a.quantidade == b.quantidade;
}

bool sameCounts(const QList<LotCount>& a, const QList<LotCount>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameCount);
}

bool sameRecent(const RecentCarcass& a, const RecentCarcass& b) {
    return a.sequencia == b.sequencia && a.registro == b.registro && a.banda == b.banda &&
           a.classificado == b.classificado && a.hora == b.hora && a.habilitacao == b.habilitacao;
}

// The group's count moved by delta, the group made or dropped as it fills or empties; groups
// stay in the read's order (lot, then species).
void move(QList<LotCount>& groups, qlonglong lote, const QString& especie, int delta) {
    auto at = std::find_if(groups.begin(), groups.end(), [&](const LotCount& g) {
        return g.lote == lote && g.especie == especie;
    });
    if (at == groups.end()) {
        if (delta <= 0)
            return;
        const auto before = std::find_if(groups.begin(), groups.end(), [&](const LotCount& g) {
            return g.lote > lote || (g.lote == lote && g.especie > especie);
        });
        groups.insert(before, LotCount{lote, especie, delta});
        return;
    }
    at->quantidade += delta;
    if (at->quantidade <= 0)
        groups.erase(at);
}

// The recent list's order: newest first, then the higher sequence, then half B before A.
bool newerFirst(const RecentCarcass& a, const RecentCarcass& b) {
    if (a.classificado != b.classificado)
        return a.classificado > b.classificado;
    if (a.sequencia != b.sequencia)
        return a.sequencia > b.sequencia;
    return a.banda.text() > b.banda.text();
}

}  // namespace

bool DayLists::operator==(const DayLists& other) const {
    return porLote == other.porLote && sameCounts(lotes.classificados, other.lotes.classificados) &&
           sameCounts(lotes.aClassificar, other.lotes.aClassificar) &&
           ultimaSequencia == other.ultimaSequencia &&
           std::equal(recentes.begin(), recentes.end(), other.recentes.begin(),
                      other.recentes.end(), sameRecent);
}

void applyStored(DayLists& lists, const StoredRecord& stored) {
    if (lists.porLote && (stored.pesadoAntes != stored.pesadoDepois ||
                          stored.especieAntes != stored.especieDepois)) {
        move(stored.pesadoAntes ? lists.lotes.classificados : lists.lotes.aClassificar, stored.lote,
             stored.especieAntes, -1);
        move(stored.pesadoDepois ? lists.lotes.classificados : lists.lotes.aClassificar,
             stored.lote, stored.especieDepois, 1);
    }
    lists.ultimaSequencia = stored.sequencia;
    lists.recentes.removeIf([&](const RecentCarcass& r) { return r.registro == stored.registro; });
    for (const RecentCarcass& r : stored.recentes)
        lists.recentes.insert(
            std::upper_bound(lists.recentes.begin(), lists.recentes.end(), r, newerFirst) -
                lists.recentes.begin(),
            r);
}

}  // namespace station
