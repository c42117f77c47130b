#include "BandOrder.h"

#include "db/Query.h"

namespace station {

std::optional<RecentCarcass> lastWeighedHalf(db::Database& db, int empresa, const QDate& day,
                                             bool terminalDif, bool porBanda) {
    // One statement for both halves; the B part only matters when halves are classified apart.
    // Two halves of one carcass stamped in the same second: half B came after half A.
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT SEQUENCIA_ABATE, BANDA, CLASSIFICADO_EM FROM ("
        " SELECT R.SEQUENCIA_ABATE, CASE WHEN :porBanda = 1 THEN 'A' ELSE 'AB' END AS BANDA,"
        " R.DATA_CLASSIFICACAO AS CLASSIFICADO_EM"
        " FROM ZELTA_PEC.REGISTRO_ABATE R"
        " WHERE R.DATA_ABATE >= :dia AND R.DATA_ABATE < :diaSeguinte"
        " AND R.CODIGO_EMPRESA = :empresa AND R.CLASSIFICADO = 1"
        " AND R.ID_CARCACA_PESAGEM IS NOT NULL AND R.PROCEDENCIA_FINAL IS NOT NULL"
        " AND COALESCE(R.CLASSIFICADO_DIF, 0) = :dif"
        " UNION ALL"
        " SELECT R.SEQUENCIA_ABATE, 'B' AS BANDA, R.DATA_CLASS_BANDA_B AS CLASSIFICADO_EM"
        " FROM ZELTA_PEC.REGISTRO_ABATE R"
        " WHERE :porBanda = 1 AND R.DATA_ABATE >= :dia AND R.DATA_ABATE < :diaSeguinte"
        " AND R.CODIGO_EMPRESA = :empresa AND R.CLASSIFICADO_BANDA_B = 1"
        " AND R.ID_CARCACA_PESAGEM IS NOT NULL AND R.PROCEDENCIA_FINAL_B IS NOT NULL"
        " AND COALESCE(R.CLASSIFICADO_DIF, 0) = :dif"
        ") ULTIMAS ORDER BY CLASSIFICADO_EM DESC, SEQUENCIA_ABATE DESC, BANDA DESC LIMIT 1"));
    q.bind(QStringLiteral("dia"), day.startOfDay())
        .bind(QStringLiteral("diaSeguinte"), day.addDays(1).startOfDay())
        .bind(QStringLiteral("empresa"), empresa)
        .bind(QStringLiteral("dif"), terminalDif ? 1 : 0)
        .bind(QStringLiteral("porBanda"), porBanda ? 1 : 0)
        .exec();
    if (!q.next())
        return std::nullopt;
    RecentCarcass last;
    last.sequencia = q.value(0).toInt();
    last.banda = Band::orBoth(q.value(1).toString());
    last.classificado = q.value(2).toDateTime();
    return last;
}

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
