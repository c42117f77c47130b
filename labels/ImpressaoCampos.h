#pragma once
// The steps a field layout prints by, shared by the carcass labels and the blank label: learn
// the label query's columns, build the layout's SELECT over it, and write its rows as text
// lines, pass after pass.

#include <QString>
#include <chrono>
#include <functional>

#include "CampoSql.h"
#include "ConsultaEtiqueta.h"
#include "LinhasEtiqueta.h"

namespace db {
class Database;
}

namespace labels {

class FieldLayoutPort;
class LabelProgress;

// A wait between passes. Printers with a small buffer lose labels sent back to back; tests
// replace it so they do not wait for nothing.
using Pausa = std::function<void(std::chrono::milliseconds)>;
void pausaReal(std::chrono::milliseconds duracao);

// The layout's fields over the label query; database and lookup errors pass unchanged.
QString montarSelectDoLayout(db::Database& db, double IDLayout, const ColunasConsulta& colunas,
                             const QString& consulta);

LinhasConsulta abrirSelect(db::Database& db, const QString& select,
                           const ParametrosConsulta& parametros);

// Writes copias passes of every row's lines; the gauge shows one step per row and is hidden
// at the end, failure included. aposPassada runs after each pass.
void imprimirPassadas(FieldLayoutPort& porta, const LinhasConsulta& linhas, int copias,
                      LabelProgress* gauge, const std::function<void()>& aposPassada);

}  // namespace labels
