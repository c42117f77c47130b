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

}  // namespace

bool showsLotLists(db::Database& db) {
    return ConfiguracaoGlobal(db, QStringLiteral("codigo_pais_empresa")).toString() ==
           QLatin1String("5860");
}

LotCounts lotCounts(db::Database& db, int empresa, const QDate& day) {
    // One pass over the day's records, counted per lot, species and weighing before the lots
    // and species are looked up: the two lists used to read the day twice and join every
    // record to its lot. The weighing is a join, not EXISTS: PostgreSQL hashed every weighing
    // of the history to answer the EXISTS.
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT G.ID_LOTE_ABATE, E.DESCRICAO AS ESPECIE, G.PESADO, SUM(G.QTDE) AS QTDE\n"
        "  FROM (SELECT X.ID_LOTE_ABATE, X.ID_ESPECIE, X.PESADO, COUNT(*) AS QTDE\n"
        "          FROM (SELECT R.ID_LOTE_ABATE, R.ID_ESPECIE,\n"
        "                       CASE WHEN P.ID_CARCACA_PESAGEM IS NULL THEN 0 ELSE 1 END AS "
        "PESADO\n"
        "                  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "                  LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM P\n"
        "                         ON P.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
        "                 WHERE R.DATA_ABATE >= :pDataAbate AND R.DATA_ABATE < :pDiaSeguinte) X\n"
        "         GROUP BY X.ID_LOTE_ABATE, X.ID_ESPECIE, X.PESADO) G\n"
        "  LEFT JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = G.ID_ESPECIE\n"
        // The company of each of the day's few lots, looked up lot by lot: joined, the
        // planner guessed thousands of groups and scanned every lot and order of the history.
        " WHERE (SELECT O.CODIGO_EMPRESA\n"
        "          FROM ZELTA_PEC.LOTE_ABATE L\n"
        "          JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O\n"
        "            ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "         WHERE L.ID_LOTE_ABATE = G.ID_LOTE_ABATE) = :pCodigoEmpresa\n"
        " GROUP BY G.ID_LOTE_ABATE, E.DESCRICAO, G.PESADO\n"
        " ORDER BY G.ID_LOTE_ABATE, E.DESCRICAO"));
    bindDay(q, empresa, day);
    q.exec();
    LotCounts out;
    while (q.next())
        (q.value(2).toInt() == 1 ? out.classificados : out.aClassificar)
            .append({q.value(0).toLongLong(), q.value(1).toString(), q.value(3).toInt()});
    return out;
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
        "               ELSE R.DATA_CLASSIFICACAO END DESC, R.SEQUENCIA_ABATE DESC\n"
        " LIMIT 1"));
    bindDay(q, empresa, day);
    q.bind(QStringLiteral("classificado_dif"), terminalDif ? 1 : 0);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

namespace {

// Whole carcasses not weighed yet when the company works by carcass; each half, weighed or
// not but without its weight, when it works per half. The day's candidates are read once,
// with their weights, and only those few are joined to their lots: three passes over the
// whole day took most of a save's time on a busy day.
// The candidates of the recent list: the day's records (or one record) that `which` picks.
QString recentSource(const QString& which) {
    return QStringLiteral(
               "WITH DIA AS (\n"
               "SELECT R.SEQUENCIA_ABATE, R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE,\n"
               "       R.ID_CARCACA_PESAGEM, R.CLASSIFICADO, R.CLASSIFICADO_BANDA_B,\n"
               "       R.DATA_CLASSIFICACAO, R.DATA_CLASS_BANDA_B, R.CLASSIFICADO_DIF,\n"
               "       R.CLASSIFICADO_DIF_BANDA_B, R.PROCEDENCIA_FINAL, R.PROCEDENCIA_FINAL_B,\n"
               "       COALESCE(CP.PESO1, 0) AS PESO1, COALESCE(CP.PESO2, 0) AS PESO2\n"
               "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
               "  LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM CP\n"
               "         ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
               " WHERE ") +
           which +
           QStringLiteral(
               "\n"
               // Said apart from the weights, so the day's open records are not joined to a
               // weighing.
               "   AND (R.CLASSIFICADO = 1 OR R.CLASSIFICADO_BANDA_B = 1)\n"
               "   AND ((R.CLASSIFICADO = 1\n"
               "         AND (R.ID_CARCACA_PESAGEM IS NULL OR COALESCE(CP.PESO1, 0) = 0))\n"
               "        OR (R.CLASSIFICADO_BANDA_B = 1 AND COALESCE(CP.PESO2, 0) = 0))\n"
               ")\n");
}
const QString kRecentDay =
    recentSource(QStringLiteral("R.DATA_ABATE >= :pDataAbate AND R.DATA_ABATE < :pDiaSeguinte"));
const QString kRecentHalves = QStringLiteral(
    "SELECT R.SEQUENCIA_ABATE, 'AB' AS BANDA, R.DATA_CLASSIFICACAO AS CLASSIFICADO_EM, "
    "D.SIGLA, R.ID_REGISTRO_ABATE\n"
    "  FROM DIA R\n"
    "  JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
    "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "                                    AND O.CODIGO_EMPRESA = :pCodigoEmpresa\n"
    "  JOIN ZELTA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
    "  LEFT JOIN ZELTA_PEC.DESTINO_ABATE D\n"
    "         ON D.ID_DESTINO_ABATE = COALESCE(R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE)\n"
    " WHERE R.ID_CARCACA_PESAGEM IS NULL AND R.CLASSIFICADO = 1\n"
    "   AND COALESCE(R.CLASSIFICADO_DIF, 0) = :classificado_dif\n"
    "   AND COALESCE(P.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 0\n"
    "UNION ALL\n"
    "SELECT R.SEQUENCIA_ABATE, 'A' AS BANDA, R.DATA_CLASSIFICACAO AS CLASSIFICADO_EM, "
    "D.SIGLA, R.ID_REGISTRO_ABATE\n"
    "  FROM DIA R\n"
    "  JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
    "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "                                    AND O.CODIGO_EMPRESA = :pCodigoEmpresa\n"
    "  JOIN ZELTA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
    "  LEFT JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL\n"
    " WHERE R.CLASSIFICADO = 1\n"
    "   AND COALESCE(R.CLASSIFICADO_DIF, 0) = :classificado_dif\n"
    "   AND P.UTILIZA_DESCLASSIFICACAO_BANDA = 1\n"
    "   AND R.PESO1 = 0\n"
    "UNION ALL\n"
    "SELECT R.SEQUENCIA_ABATE, 'B' AS BANDA, R.DATA_CLASS_BANDA_B AS CLASSIFICADO_EM, "
    "D.SIGLA, R.ID_REGISTRO_ABATE\n"
    "  FROM DIA R\n"
    "  JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
    "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "                                    AND O.CODIGO_EMPRESA = :pCodigoEmpresa\n"
    "  JOIN ZELTA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
    "  LEFT JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL_B\n"
    " WHERE R.CLASSIFICADO_BANDA_B = 1\n"
    "   AND COALESCE(R.CLASSIFICADO_DIF_BANDA_B, 0) = :classificado_dif\n"
    "   AND P.UTILIZA_DESCLASSIFICACAO_BANDA = 1\n"
    "   AND R.PESO2 = 0\n");
// The recent list of the candidates `source` gives, newest first.
QString recentList(const QString& source) {
    return source + QStringLiteral("SELECT * FROM (\n") + kRecentHalves +
           QStringLiteral(
               ") RECENTES\n ORDER BY CLASSIFICADO_EM DESC, SEQUENCIA_ABATE DESC, BANDA DESC");
}
const QString kRecentCarcasses = recentList(kRecentDay);

// The newest of the listed halves and of the halves classified after their weighing (with
// their final destination), in one statement. On the same second a listed half comes first.
const QString kLastHalf =
    kRecentDay +
    QStringLiteral(
        "SELECT SEQUENCIA_ABATE, BANDA, CLASSIFICADO_EM, SIGLA, ID_REGISTRO_ABATE\n"
        "  FROM (SELECT RECENTES.*, 1 AS LISTADA FROM (\n") +
    kRecentHalves +
    QStringLiteral(
        ") RECENTES\n"
        "UNION ALL\n"
        "SELECT R.SEQUENCIA_ABATE, 'A' AS BANDA, R.DATA_CLASSIFICACAO AS CLASSIFICADO_EM,\n"
        "       NULL AS SIGLA, R.ID_REGISTRO_ABATE, 0 AS LISTADA\n"
        "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        " WHERE R.DATA_ABATE >= :pDataAbate AND R.DATA_ABATE < :pDiaSeguinte\n"
        "   AND R.CODIGO_EMPRESA = :pCodigoEmpresa AND R.CLASSIFICADO = 1\n"
        "   AND R.ID_CARCACA_PESAGEM IS NOT NULL AND R.PROCEDENCIA_FINAL IS NOT NULL\n"
        "   AND COALESCE(R.CLASSIFICADO_DIF, 0) = :classificado_dif\n"
        "UNION ALL\n"
        "SELECT R.SEQUENCIA_ABATE, 'B' AS BANDA, R.DATA_CLASS_BANDA_B AS CLASSIFICADO_EM,\n"
        "       NULL AS SIGLA, R.ID_REGISTRO_ABATE, 0 AS LISTADA\n"
        "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        " WHERE R.DATA_ABATE >= :pDataAbate AND R.DATA_ABATE < :pDiaSeguinte\n"
        "   AND R.CODIGO_EMPRESA = :pCodigoEmpresa AND R.CLASSIFICADO_BANDA_B = 1\n"
        "   AND R.ID_CARCACA_PESAGEM IS NOT NULL AND R.PROCEDENCIA_FINAL_B IS NOT NULL\n"
        "   AND COALESCE(R.CLASSIFICADO_DIF, 0) = :classificado_dif\n"
        ") ULTIMAS\n"
        " ORDER BY CLASSIFICADO_EM DESC, LISTADA DESC, SEQUENCIA_ABATE DESC, BANDA DESC\n"
        " LIMIT 1");

QList<RecentCarcass> rowsOf(db::Query& q) {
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

QList<RecentCarcass> readRecent(db::Database& db, int empresa, const QDate& day, bool terminalDif,
                                const QString& sql) {
    db::Query q(db);
    q.prepare(sql);
    bindDay(q, empresa, day);
    q.bind(QStringLiteral("classificado_dif"), terminalDif ? 1 : 0);
    q.exec();
    return rowsOf(q);
}

}  // namespace

QList<RecentCarcass> recentCarcasses(db::Database& db, int empresa, const QDate& day,
                                     bool terminalDif) {
    return readRecent(db, empresa, day, terminalDif, kRecentCarcasses);
}

std::optional<RecentCarcass> lastHalfInOrder(db::Database& db, int empresa, const QDate& day,
                                             bool terminalDif) {
    const QList<RecentCarcass> last = readRecent(db, empresa, day, terminalDif, kLastHalf);
    if (last.isEmpty())
        return std::nullopt;
    return last.first();
}

QList<RecentCarcass> recentRowsOf(db::Database& db, const QVariant& registro, int empresa,
                                  bool terminalDif) {
    // The day's statement with the day narrowed to the record: the same rows, read by key.
    static const QString sql =
        recentList(recentSource(QStringLiteral("R.ID_REGISTRO_ABATE = :registro")));
    db::Query q(db);
    q.prepare(sql);
    q.bind(QStringLiteral("registro"), registro);
    q.bind(QStringLiteral("pCodigoEmpresa"), empresa);
    q.bind(QStringLiteral("classificado_dif"), terminalDif ? 1 : 0);
    q.exec();
    return rowsOf(q);
}

std::optional<RecordGroup> recordGroup(db::Database& db, const QVariant& registro,
                                       const QVariant& especieAntes) {
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT R.ID_LOTE_ABATE, R.SEQUENCIA_ABATE, E.DESCRICAO,\n"
        "       CASE WHEN P.ID_CARCACA_PESAGEM IS NULL THEN 0 ELSE 1 END AS PESADO,\n"
        "       (SELECT A.DESCRICAO FROM ZELTA_PEC.ESPECIE_GADO A\n"
        "         WHERE A.ID_ESPECIE_GADO = :especie_antes) AS ESPECIE_ANTES\n"
        "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "  LEFT JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE\n"
        "  LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM P ON P.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM\n"
        " WHERE R.ID_REGISTRO_ABATE = :registro"));
    q.bind(QStringLiteral("registro"), registro);
    q.bind(QStringLiteral("especie_antes"), especieAntes.isNull() ? QVariant(0) : especieAntes);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return RecordGroup{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(),
                       q.value(3).toInt() == 1, q.value(4).toString()};
}

}  // namespace station
