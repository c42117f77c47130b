#pragma once
// The bind parameters a caller hands to a template label: names, values and types of its own
// prepared query, so the layout's query can be run with the same values.

#include <QMetaType>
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

struct TParametrosEtiqueta {
    QString nome;
    QVariant valor;  // null when the caller never set it
    QMetaType tipoDados;
};

class TParametrosEtiquetaList final {
  public:
    // Returns the new item's index.
    int Add(TParametrosEtiqueta Value);
    const TParametrosEtiqueta& Get(int Index) const { return items_.at(Index); }
    // The first item whose name equals ParamName ignoring case; null when none does.
    const TParametrosEtiqueta* GetParam(const QString& ParamName) const;
    int Count() const { return static_cast<int>(items_.size()); }

    // Prints the template layout IDLayout on Porta, one job per row of SQL (the layout's own
    // query when empty) run with these parameters. True when every label was sent; every
    // failure is a LabelError with the operator's message, or the database's DbError.
    // Defined with the template printing, in EtiquetaZPL.cpp.
    bool ImprimirZPL(db::Database& db, const PrinterChannels& impressoras, const QString& Porta,
                     const QString& SQL, LabelProgress* Gauge, double IDLayout) const;

  private:
    std::vector<TParametrosEtiqueta> items_;
};

}  // namespace labels
