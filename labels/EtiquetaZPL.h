#pragma once
// Template (ZPL) labels: the layout's template for the workstation printer's resolution,
// filled from each row of the label query and sent to the port one job per row.

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace labels {

class LabelProgress;
class PrinterChannels;

// The bind parameters of the caller's prepared query, in its order, with their values; a
// typed null QVariant keeps the type of a parameter never set.
using ParametrosConsulta = std::vector<std::pair<QString, QVariant>>;

// Copies Query's parameters into a TParametrosEtiquetaList and prints with ImprimirZPL.
bool ImprimirEtiquetaZPL(db::Database& db, const PrinterChannels& impressoras, LabelProgress* Gauge,
                         const ParametrosConsulta& Query, const QString& Porta, const QString& SQL,
                         double IDLayout);

// The layout number as its messages show it: 12, not 12.0.
QString numeroDoLayout(double IDLayout);

// Records that the layout printed (ZELTA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO).
void SetarDataUtilizacaoLayout(db::Database& db, double IDLayout);

}  // namespace labels
