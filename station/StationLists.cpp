#include "StationLists.h"

#include "db/Database.h"
#include "db/Query.h"
#include "session/SharedRoutines.h"

namespace station {

namespace {

// The day as a half-open range, so a stored time of day never hides a record.
void bindDay(db::Query& q, int empresa, const QDate& day) {
    q.bind(QStringLiteral("pCodigoEmpresa"), empresa);
    q.bind(QStringLiteral("pDataAbate"), day);
    q.bind(QStringLiteral("pDiaSeguinte"), day.addDays(1));
}

QList<LotCount> countsByLot(db::Database& db, int empresa, const QDate& day, bool weighed) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT R.ID_LOTE_ABATE, E.DESCRICAO AS ESPECIE, COUNT(*) AS QTDE\n"
                       "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
                       "  JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
                       "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = "
                       "L.ID_ORDEM_COMPRA_GADO\n"
                       "  LEFT JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE\n"
                       " WHERE O.CODIGO_EMPRESA = :pCodigoEmpresa\n"
                       "   AND R.DATA_ABATE >= :pDataAbate AND R.DATA_ABATE < :pDiaSeguinte\n"
                       "   AND %1 EXISTS (SELECT 1 FROM ZELTA_PEC.CARCACA_PESAGEM P\n"
                       "                   WHERE P.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM)\n"
                       " GROUP BY R.ID_LOTE_ABATE, E.DESCRICAO\n"
                       " ORDER BY R.ID_LOTE_ABATE, E.DESCRICAO")
            .arg(weighed ? QString() : QStringLiteral("NOT")));
    bindDay(q, empresa, day);
    q.exec();
    QList<LotCount> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt()});
    return out;
}

}  // namespace

bool showsLotLists(db::Database& db) {
    return ConfiguracaoGlobal(db, QStringLiteral("codigo_pais_empresa")).toString() ==
           QLatin1String("5860");
}

QList<LotCount> classifiedByLot(db::Database& db, int empresa, const QDate& day) {
    return countsByLot(db, empresa, day, true);
}

QList<LotCount> toClassifyByLot(db::Database& db, int empresa, const QDate& day) {
    return countsByLot(db, empresa, day, false);
}

std::optional<int> lastClassifiedSequence(db::Database& db, int empresa, const QDate& day,
                                          bool terminalDif) {
    db::Query q(db);
    // The carcass whose latest half was classified last: a carcass with only half B done has
    // no A time, and ordering on the A time alone would keep it on top (Oracle sorts the empty
    // times first when sorting down).
    q.prepare(QStringLiteral(
        "SELECT R.SEQUENCIA_ABATE\n"
        "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "  JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
        "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        " WHERE O.CODIGO_EMPRESA = :pCodigoEmpresa\n"
        "   AND R.DATA_ABATE >= :pDataAbate AND R.DATA_ABATE < :pDiaSeguinte\n"
        "   AND (R.DATA_CLASSIFICACAO IS NOT NULL OR R.DATA_CLASS_BANDA_B IS NOT NULL)\n"
        "   AND COALESCE(R.CLASSIFICADO_DIF, 0) = :classificado_dif\n"
        " ORDER BY CASE WHEN R.DATA_CLASSIFICACAO IS NULL THEN R.DATA_CLASS_BANDA_B\n"
        "               WHEN R.DATA_CLASS_BANDA_B IS NULL THEN R.DATA_CLASSIFICACAO\n"
        "               WHEN R.DATA_CLASS_BANDA_B > R.DATA_CLASSIFICACAO THEN "
        "R.DATA_CLASS_BANDA_B\n"
        "               ELSE R.DATA_CLASSIFICACAO END DESC, R.SEQUENCIA_ABATE DESC"));
    bindDay(q, empresa, day);
    q.bind(QStringLiteral("classificado_dif"), terminalDif ? 1 : 0);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

QList<RecentCarcass> recentCarcasses(db::Database& db, int empresa, const QDate& day,
                                     bool terminalDif) {
    // Whole carcasses not weighed yet when the company works by carcass; each half, weighed or
    // not but without its weight, when it works per half.
    static const QString common = QStringLiteral(
        "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "  JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
        "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "                                    AND O.CODIGO_EMPRESA = :pCodigoEmpresa\n"
        "  JOIN ZELTA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
        "  LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = "
        "R.ID_CARCACA_PESAGEM\n");
    const QString sql =
        QStringLiteral(
            "SELECT * FROM (\n"
            "SELECT R.SEQUENCIA_ABATE, 'AB' AS BANDA, R.DATA_CLASSIFICACAO AS CLASSIFICADO_EM, "
            "D.SIGLA, R.ID_REGISTRO_ABATE\n") +
        common +
        QStringLiteral(
            "  LEFT JOIN ZELTA_PEC.DESTINO_ABATE D\n"
            "         ON D.ID_DESTINO_ABATE = COALESCE(R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE)\n"
            " WHERE R.DATA_ABATE >= :pDataAbate AND R.DATA_ABATE < :pDiaSeguinte\n"
            "   AND R.ID_CARCACA_PESAGEM IS NULL AND R.CLASSIFICADO = 1\n"
            "   AND COALESCE(R.CLASSIFICADO_DIF, 0) = :classificado_dif\n"
            "   AND COALESCE(P.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 0\n"
            "UNION ALL\n"
            "SELECT R.SEQUENCIA_ABATE, 'A' AS BANDA, R.DATA_CLASSIFICACAO AS CLASSIFICADO_EM, "
            "D.SIGLA, R.ID_REGISTRO_ABATE\n") +
        common +
        QStringLiteral(
            "  LEFT JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL\n"
            " WHERE R.DATA_ABATE >= :pDataAbate AND R.DATA_ABATE < :pDiaSeguinte\n"
            "   AND R.CLASSIFICADO = 1\n"
            "   AND COALESCE(R.CLASSIFICADO_DIF, 0) = :classificado_dif\n"
            "   AND P.UTILIZA_DESCLASSIFICACAO_BANDA = 1\n"
            "   AND COALESCE(CP.PESO1, 0) = 0\n"
            "UNION ALL\n"
            "SELECT R.SEQUENCIA_ABATE, 'B' AS BANDA, R.DATA_CLASS_BANDA_B AS CLASSIFICADO_EM, "
            "D.SIGLA, R.ID_REGISTRO_ABATE\n") +
        common +
        QStringLiteral(
            "  LEFT JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL_B\n"
            " WHERE R.DATA_ABATE >= :pDataAbate AND R.DATA_ABATE < :pDiaSeguinte\n"
            "   AND R.CLASSIFICADO_BANDA_B = 1\n"
            "   AND COALESCE(R.CLASSIFICADO_DIF_BANDA_B, 0) = :classificado_dif\n"
            "   AND P.UTILIZA_DESCLASSIFICACAO_BANDA = 1\n"
            "   AND COALESCE(CP.PESO2, 0) = 0\n"
            ") RECENTES\n"
            " ORDER BY CLASSIFICADO_EM DESC, SEQUENCIA_ABATE DESC, BANDA DESC");
    db::Query q(db);
    q.prepare(sql);
    bindDay(q, empresa, day);
    q.bind(QStringLiteral("classificado_dif"), terminalDif ? 1 : 0);
    q.exec();
    QList<RecentCarcass> out;
    while (q.next()) {
        RecentCarcass c;
        c.sequencia = q.value(0).toInt();
        c.banda = station::Band::orBoth(q.value(1).toString());
        c.classificado = q.value(2).toDateTime();
        c.hora = c.classificado.toString(QStringLiteral("HH:mm:ss"));
        c.habilitacao = q.value(3).toString();
        c.registro = q.value(4).toLongLong();
        out.append(c);
    }
    return out;
}

}  // namespace station
