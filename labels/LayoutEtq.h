#pragma once
// What one label printer of a workstation prints: its port and the carcass pieces it takes.

#include <QString>
#include <vector>

namespace labels {

struct TLayoutEtq {
    int Layout = 0;  // kept for the station's configuration; the engine prints IDLayout
    QString Porta;   // printer port name; empty leaves the printer out
    QString Pecas;   // piece codes (ORIGEM) separated by commas, e.g. "1,2,3"; empty prints none
    bool Dianteiro = false;
    bool Traseiro = false;
    bool PontaAgulha = false;
};

// Entry 0 is printer 1, entry 1 printer 2.
using TALayoutEtq = std::vector<TLayoutEtq>;

}  // namespace labels
