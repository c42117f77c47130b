#pragma once
// The simulated printer's states and its answer to "~HS", written out field by field as a ZPL
// printer sends it, so the station's reading of it is tested against the printer's layout and
// not against itself.

#include <QByteArray>
#include <QString>
#include <optional>
#include <set>

namespace printersim {

enum class Fault { PaperOut, RibbonOut, HeadOpen, Paused };
using Faults = std::set<Fault>;

// Three strings, each STX ... ETX CR LF: string 1 carries paper out (field 2) and pause
// (field 3), string 2 head up (field 3) and ribbon out (field 4); every other field holds the
// value of an idle 4-inch printer at 203 dpi.
QByteArray hostStatusAnswer(const Faults& faults);

// The word the program and its commands use for a fault ("paper-out"), and back.
QString faultName(Fault fault);
std::optional<Fault> faultNamed(const QString& name);

}  // namespace printersim
