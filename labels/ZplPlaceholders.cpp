#include "ZplPlaceholders.h"

#include <QDateTime>
#include <QLocale>

#include "HexText.h"
#include "Windows1252.h"
#include "host/session/ShortDate.h"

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
    QString texto = modelo;
    for (const ColunaEtiqueta& coluna : colunas) {
        const QString simples = QStringLiteral("<<") + coluna.nome + QStringLiteral(">>");
        if (texto.contains(simples, Qt::CaseSensitive))
            texto.replace(simples, textoDoCampo(coluna.valor), Qt::CaseInsensitive);
        const QString unicode = QStringLiteral("<<UNICODE ") + coluna.nome + QStringLiteral(">>");
        if (texto.contains(unicode, Qt::CaseSensitive))
            texto.replace(unicode, HexParaTexto(toWindows1252(textoDoCampo(coluna.valor))),
                          Qt::CaseInsensitive);
    }
    return texto;
}

}  // namespace labels
