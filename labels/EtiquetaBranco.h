#pragma once
// The blank label: a layout printed from its own query run with empty parameters, so the
// operator gets the layout's fixed text with no carcass data.

#include <QString>

#include "ImpressaoCampos.h"
#include "LabelError.h"

namespace db {
class Database;
}

namespace labels {

class LabelProgress;
class PrinterChannels;

// No layout chosen. The station shows it in its large message, unlike print failures.
class LayoutNaoInformado final : public LabelError {
  public:
    LayoutNaoInformado();
};

inline constexpr const char* kMensagemLayoutNaoInformado =
    "É necessário informar o layout e quantidade de etiquetas\r a ser impressa no programa "
    "\"Parâmetros Compra de Gado\" !";

// Prints copias (0 counts as 1) of the active layout on one port, template layouts as field
// layouts too. Throws LayoutNaoInformado for layout 0, LabelError when the query lacks one of
// its parameters or gives no row (nothing is sent), and the build's or database's own error
// otherwise. Records the layout's use.
void ImprimirEtiquetaBranco(db::Database& db, const PrinterChannels& impressoras,
                            LabelProgress* gauge, int layout, int copias, const QString& porta,
                            const Pausa& pausa = pausaReal);

}  // namespace labels
