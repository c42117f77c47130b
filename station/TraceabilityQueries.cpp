/*
 * Builds and runs the SQL behind the two traceability sends and the check for the service. Both
 * send statements are assembled once from shared pieces: a two-row band source, a lot subquery and
 * the lot number expression. Those pieces must stay above the statements, since constants of one
 * source file are initialised in the order they are written. The query functions bind ids and
 * bands, run their statement and return the rows, keeping nothing between calls, while the
 * integration check caches its answer in its object.
 */
#include "station/TraceabilityQueries.h"

#include <QString>

#include "db/Database.h"
#include "db/Query.h"
#include "station/TraceabilitySends.h"

namespace station {

namespace {

// The two bands of a carcass as rows, so one statement gives either half's values.
const QString kBands =
    QStringLiteral("(SELECT 1 AS BANDA FROM DUAL UNION ALL SELECT 2 FROM DUAL) B");

// The lot with its head count (the sum of its pens' heads), for the lot bound as lotBind;
// moreColumns are further lot columns the statement reads.
QString lotWithHeadCount(const QString& lotBind, const QString& moreColumns) {
    // %1 stands in both the select list and the GROUP BY, because a plain column beside SUM must
    // be grouped; moreColumns therefore has to bring its own leading comma. Pens holding 20 and 15
    // heads give one lot row with 35. The inner join yields no row for a lot without pens, which
    // drops the carcass from the outer statement too.
    return QStringLiteral(
               "(SELECT LA.ID_LOTE_ABATE, LA.ID_ORDEM_COMPRA_GADO, LA.NUMERO_LOTE, "
               "LA.SEQUENCIA%1,\n"
               "               SUM(LC.QUANTIDADE) AS QUANTIDADE_CABECAS\n"
               "          FROM ZELTA_PEC.LOTE_ABATE LA\n"
               "          JOIN ZELTA_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = "
               "LA.ID_LOTE_ABATE\n"
               "         WHERE LA.ID_LOTE_ABATE = :%2\n"
               "         GROUP BY LA.ID_LOTE_ABATE, LA.ID_ORDEM_COMPRA_GADO, LA.NUMERO_LOTE, "
               "LA.SEQUENCIA%1) L\n")
        .arg(moreColumns, lotBind);
}

// The lot number the service knows a lot by: the purchase order and the lot's sequence.
const QString kServiceLotNumber = QStringLiteral("OC.ID_ORDEM_COMPRA_GADO || '-' || L.SEQUENCIA");

// The join on 1 = 1 doubles the record into bands 1 and 2, and :banda keeps one of them. Worked
// values: order 812 with lot sequence 3 gives nr_lote_abate 812-3; a first classified sequence of
// 101 and 40 heads give nr_sequencial_final 101 + 40 - 1 = 140; record 4711 gives cod_barra_ind
// R0000000004711. A SEXO other than F, null included, falls through to MI or MC by the species.
// The weighing is a left join, so an unweighed carcass keeps its row.
const QString kClassification =
    QStringLiteral(
        "SELECT /*PRG# 7415*/ R.ID_QUALIDADE AS id_acabamento,\n"
        "       R.ID_TIPIFICACAO_CARCACA AS id_conformacao,\n"
        // An occurrence noted for the whole carcass bruises both halves.
        "       CASE WHEN EXISTS (SELECT 1 FROM ZELTA_PEC.REGISTRO_ABATE_OCORRENCIA O\n"
        "                          WHERE O.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE\n"
        "                            AND (O.BANDA = 'AB'\n"
        "                                 OR O.BANDA = CASE B.BANDA WHEN 1 THEN 'A' ELSE 'B' "
        "END))\n"
        "            THEN 1 ELSE 0 END AS id_contusao,\n"
        "       R.DATA_ABATE AS data_abate,\n"
        "       R.ID_TIPIFICACAO AS id_destino_abate,\n"
        // Half B without a chamber destination of its own went where half A went.
        "       CASE B.BANDA WHEN 1 THEN R.PROCEDENCIA_CLASSFINAL\n"
        "            ELSE COALESCE(R.PROCEDENCIA_CLASSFINAL_B, R.PROCEDENCIA_CLASSFINAL)\n"
        "       END AS id_destino_mercado,\n"
        "       CASE WHEN R.SEXO = 'F' THEN 'F'\n"
        "            WHEN UPPER(E.DESCRICAO) LIKE '%INT%' THEN 'MI'\n"
        "            ELSE 'MC' END AS st_genero_animal,\n"
        // A farm without its own registration is known by its owner's.
        "       COALESCE(PR.CNPJ_PROPRIEDADE, F.CPF_CNPJ) AS st_forn_cpf_cnpj,\n"
        "       L.SEQUENCIA AS id_escala_abate,\n"
        "       OC.CODIGO_EMPRESA AS id_empresa_abate,\n"
        "       COALESCE(PR.INSCRICAO_PRODUTOR, F.RG_INSCRICAO) AS st_forn_ie,\n"
        "       0 AS id_status_integracao,\n"
        "       B.BANDA AS nr_banda,\n"
        "       R.ID_IDADE AS id_maturidade,\n"
        "       ") +
    kServiceLotNumber +
    QStringLiteral(
        " AS nr_lote_abate,\n"
        "       R.ID_RACA AS id_raca,\n"
        "       R.SEQUENCIA_ABATE AS nr_sequencial,\n"
        // The lot's last sequence: its first classified animal plus its head count.
        "       (SELECT MIN(X.SEQUENCIA_ABATE) FROM ZELTA_PEC.REGISTRO_ABATE X\n"
        "         WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND X.CLASSIFICADO = 1)\n"
        "         + L.QUANTIDADE_CABECAS - 1 AS nr_sequencial_final,\n"
        "       R.NUMERO_BRINCO AS st_sisbov,\n"
        "       R.TAG_RFID AS st_chip,\n"
        "       R.ID_REGISTRO_ABATE AS id_registro_abate,\n"
        "       R.ID_LOTE_ABATE AS id_lote_abate,\n"
        "       CASE WHEN :dif = 1 THEN 'S' ELSE 'N' END AS in_dif,\n"
        // A decimal -1, as the weights are: the service reads the weight as a decimal.
        "       CASE WHEN :dif = 1 THEN -1.0\n"
        "            WHEN B.BANDA = 1 THEN CP.PESO1 ELSE CP.PESO2 END AS peso,\n"
        "       'R' || LPAD(R.ID_REGISTRO_ABATE, 13, '0') AS cod_barra_ind\n"
        "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "  JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE\n"
        "  JOIN ") +
    lotWithHeadCount(QStringLiteral("id_lote_abate_1"), QStringLiteral(", LA.ID_DESTINO_ABATE")) +
    QStringLiteral(
        "    ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
        "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = "
        "L.ID_ORDEM_COMPRA_GADO\n"
        "  JOIN ZELTA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = "
        "OC.ID_PROPRIEDADE_RURAL\n"
        "  JOIN ZELTA_VEN.ENTIDADE F ON F.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO\n"
        "  LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = "
        "R.ID_CARCACA_PESAGEM\n"
        "  JOIN ") +
    kBands +
    QStringLiteral(
        " ON 1 = 1\n"
        " WHERE R.ID_LOTE_ABATE = :id_lote_abate_2\n"
        "   AND R.CLASSIFICADO = 1\n"
        "   AND R.ID_REGISTRO_ABATE = :id_registro_abate\n"
        "   AND B.BANDA = :banda\n"
        " ORDER BY B.BANDA");

// No column of ESPECIE_GADO or ENTIDADE is selected; their inner joins still matter, as they drop
// a record without species or supplier. The band filter is an upper limit: 1 gives the first half
// alone, 2 gives both halves in order. The lot is bound inside the subquery and matched to the
// record's own, so a lot that is not the record's gives no rows.
const QString kRescueWeight =
    QStringLiteral(
        "SELECT /*PRG# 7415*/ R.SEQUENCIA_ABATE AS SEQUENCIA, L.NUMERO_LOTE,\n"
        "       B.BANDA AS CARCACA, R.DATA_ABATE,\n"
        "       CASE B.BANDA WHEN 1 THEN CP.PESO1 ELSE CP.PESO2 END AS PESO,\n"
        "       R.ID_REGISTRO_ABATE,\n"
        "       ") +
    kServiceLotNumber +
    QStringLiteral(
        " AS ID_LOTE_ECOTRACE\n"
        "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "  JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE\n"
        "  JOIN ") +
    lotWithHeadCount(QStringLiteral("id_lote_abate"), QString()) +
    QStringLiteral(
        "    ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
        "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = "
        "L.ID_ORDEM_COMPRA_GADO\n"
        "  JOIN ZELTA_VEN.ENTIDADE F ON F.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO\n"
        "  LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = "
        "R.ID_CARCACA_PESAGEM\n"
        "  JOIN ") +
    kBands +
    QStringLiteral(
        " ON 1 = 1\n"
        " WHERE R.ID_REGISTRO_ABATE = :id_registro_abate\n"
        "   AND B.BANDA <= :ultima_banda\n"
        " ORDER BY B.BANDA");

}  // namespace

void TraceabilityIntegration::open(db::Database& db) {
    db::Query q(db);
    q.exec(QStringLiteral(
        "select id_integracao_api from zelta_mat.integracao_api where nome = 'ECOTRACE'"));
    // The row's presence is the answer; its id is not used. Calling open again replaces an earlier
    // answer.
    configured_ = q.next();
}

bool TraceabilityIntegration::configured(db::Database& db) {
    // Tests whether an answer is held, not what it says: a stored false is returned without
    // another query. open always leaves a value, so the dereference below is valid.
    if (!configured_)
        open(db);
    return *configured_;
}

db::ResultRows classificationToSend(db::Database& db, const QVariant& lote,
                                    const QVariant& registro, bool terminalDif, int banda) {
    db::Query q(db);
    q.prepare(kClassification);
    // The statement names the lot twice, in the subquery and in the outer filter, so both binds
    // must carry the same value; different lots would match no row.
    q.bind(QStringLiteral("id_lote_abate_1"), lote);
    q.bind(QStringLiteral("id_lote_abate_2"), lote);
    q.bind(QStringLiteral("id_registro_abate"), registro);
    q.bind(QStringLiteral("dif"), terminalDif ? 1 : 0);
    q.bind(QStringLiteral("banda"), banda);
    q.exec();
    return db::readRows(q);
}

db::ResultRows rescueWeightToSend(db::Database& db, const QVariant& registro, const QVariant& lote,
                                  Band half) {
    db::Query q(db);
    q.prepare(kRescueWeight);
    q.bind(QStringLiteral("id_registro_abate"), registro);
    q.bind(QStringLiteral("id_lote_abate"), lote);
    // Just the last reported band is bound, as the statement counts up from band 1; reportedBands
    // must therefore return at least one band, in ascending order.
    q.bind(QStringLiteral("ultima_banda"), reportedBands(half).last());
    q.exec();
    return db::readRows(q);
}

}  // namespace station
