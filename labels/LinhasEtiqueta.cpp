#include "LinhasEtiqueta.h"

namespace labels {

QString grupoDaColuna(const QString& nome) {
    const qsizetype cut = nome.indexOf(QLatin1Char('_'));
    return cut < 0 ? nome : nome.left(cut);
}

QString aparar(const QString& texto) {
    qsizetype begin = 0;
    qsizetype end = texto.size();
    while (begin < end && texto.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && texto.at(end - 1).unicode() <= 0x20)
        --end;
    return texto.mid(begin, end - begin);
}

std::vector<QStringList> montarLinhas(const QStringList& colunas,
                                      const std::vector<QStringList>& linhas) {
    std::vector<QStringList> out;
    if (colunas.isEmpty())
        return out;
    QString grupo = colunas.first();
    QString buffer;
    for (const QStringList& valores : linhas) {
        QStringList& escritas = out.emplace_back();
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            const QString atual = grupoDaColuna(colunas.at(i));
            const QString valor = valores.value(i);
            if (atual != grupo) {
                escritas << aparar(buffer);
                buffer = valor;
            } else {
                buffer += valor;
            }
            grupo = atual;
        }
        escritas << aparar(buffer);
        buffer.clear();
    }
    return out;
}

}  // namespace labels
