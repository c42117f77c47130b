#include "ParametrosEtiqueta.h"

#include <QLocale>

namespace labels {

int TParametrosEtiquetaList::Add(TParametrosEtiqueta Value) {
    items_.push_back(std::move(Value));
    return Count() - 1;
}

const TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const QString& ParamName) const {
    const QString wanted = QLocale().toUpper(ParamName);
    for (const TParametrosEtiqueta& item : items_)
        if (QLocale().toUpper(item.nome) == wanted)
            return &item;
    return nullptr;
}

}  // namespace labels
