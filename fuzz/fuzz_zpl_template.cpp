// A ZPL template filled with a row of the label query. Fields: the template, then name and value
// of each column; a value's first character picks its type (d: number, t: date and time, n: null,
// anything else: text), as the query may hand any of them. A label past the size limit is
// refused with LabelError.

#include <QDateTime>

#include "FuzzInput.h"
#include "labels/LabelError.h"
#include "labels/ZplPlaceholders.h"

namespace {

QVariant valueOf(const QString& field) {
    const QString rest = field.mid(1);
    switch (field.isEmpty() ? u' ' : field.front().unicode()) {
        case u'd':
            return rest.toDouble();
        case u't':
            return QDateTime::fromString(rest, Qt::ISODate);
        case u'n':
            return QVariant(QMetaType(QMetaType::QString));
        default:
            return rest;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    const QString modelo = in.text(0);
    std::vector<labels::ColunaEtiqueta> colunas;
    for (qsizetype i = 1; i + 1 < in.count() && colunas.size() < 16; i += 2)
        colunas.push_back({in.text(i), valueOf(in.text(i + 1))});
    try {
        const QString label = labels::preencherModelo(modelo, colunas);
        FUZZ_CHECK(label.size() <= labels::kTamanhoMaximoEtiqueta);
        if (!modelo.contains(QLatin1String("<<")))
            FUZZ_CHECK(label == modelo);
    } catch (const labels::LabelError&) {
        // Too large a label: refused with the operator's text.
    }
    return 0;
}
