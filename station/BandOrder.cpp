#include "BandOrder.h"

namespace station {

QString bandOrderRefusal(const std::optional<RecentCarcass>& last, int sequencia, Band banda) {
    const QString primeiraA = QStringLiteral(
        "Atenção! É necessário ler a Etiqueta da banda \"A\" desta Sequência de Abate");
    if (!last)
        return banda.isB() ? primeiraA : QString();
    if (last->banda.isA() && last->sequencia != sequencia)
        return QStringLiteral("Atenção! É necessário ler a Etiqueta Sequência %1 Banda \"B\"")
            .arg(last->sequencia);
    if (!last->banda.isA() && banda.isB())
        return primeiraA;
    return {};
}

}  // namespace station
