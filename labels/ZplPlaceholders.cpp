#include "ZplPlaceholders.h"

#include <QDateTime>
#include <QLocale>

#include "HexText.h"
#include "LabelError.h"
#include "Windows1252.h"
#include "session/ShortDate.h"

namespace labels {

QString textoDoCampo(const QVariant& valor) {
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
        case QMetaType::QDate:
            return DateToStr(valor.toDate());
        case QMetaType::QDateTime: {
            const QDateTime stamp = valor.toDateTime();
            if (stamp.time() == QTime(0, 0))
                return DateToStr(stamp.date());
            return DateToStr(stamp.date()) + stamp.time().toString(QStringLiteral(" hh:mm:ss"));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return QLocale::c()
                .toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest)
                .replace(QLatin1Char('.'), QLatin1Char(','));
        default:
            return valor.toString();
    }
}

QString preencherModelo(const QString& modelo, const std::vector<ColunaEtiqueta>& colunas) {
    // A column takes part only when the template holds its placeholder exactly as the query
    // names it; then every copy, in any case, is filled. The two forms are told apart per
    // column, the plain one first, as the columns come.
    struct Marca {
        QString texto;
        QString valor;
    };
    std::vector<Marca> marcas;
    for (const ColunaEtiqueta& coluna : colunas) {
        const QString simples = QStringLiteral("<<") + coluna.nome + QStringLiteral(">>");
        if (modelo.contains(simples, Qt::CaseSensitive))
            marcas.push_back({simples, textoDoCampo(coluna.valor)});
        const QString unicode = QStringLiteral("<<UNICODE ") + coluna.nome + QStringLiteral(">>");
        if (modelo.contains(unicode, Qt::CaseSensitive))
            marcas.push_back({unicode, HexParaTexto(toWindows1252(textoDoCampo(coluna.valor)))});
    }
    // One pass over the template: a value is copied, never searched again, so a value holding
    // another placeholder prints as written and a label cannot grow beyond its parts.
    QString texto;
    qsizetype i = 0;
    while (i < modelo.size()) {
        const qsizetype at = modelo.indexOf(QLatin1String("<<"), i);
        if (at < 0)
            break;
        texto += QStringView(modelo).mid(i, at - i);
        const Marca* achada = nullptr;
        for (const Marca& m : marcas)
            if (QStringView(modelo).mid(at).startsWith(m.texto, Qt::CaseInsensitive)) {
                achada = &m;
                break;
            }
        if (achada) {
            texto += achada->valor;
            i = at + achada->texto.size();
        } else {
            texto += QLatin1Char('<');
            i = at + 1;
        }
        if (texto.size() > kTamanhoMaximoEtiqueta)
            throw LabelError(QStringLiteral("A etiqueta montada passa de %1 caracteres: verifique "
                                            "o modelo ZPL do layout e os valores da consulta.")
                                 .arg(kTamanhoMaximoEtiqueta));
    }
    texto += QStringView(modelo).mid(i);
    if (texto.size() > kTamanhoMaximoEtiqueta)
        throw LabelError(QStringLiteral("A etiqueta montada passa de %1 caracteres: verifique "
                                        "o modelo ZPL do layout e os valores da consulta.")
                             .arg(kTamanhoMaximoEtiqueta));
    return texto;
}

}  // namespace labels
