#include "WeighingLink.h"

#include "db/Database.h"
#include "db/EditableRecord.h"
#include "db/NamedRow.h"
#include "db/Query.h"
#include "station/WeighingClaim.h"

namespace station {

namespace {

using db::realOrZero;
using db::wholeOrZero;

bool halfWeighed(Band banda, double peso1, double peso2) {
    return (!banda.coversA() || peso1 > 0) && (!banda.coversB() || peso2 > 0);
}

// The weighing's total weight once the carcass is weighed as its species is (one weight for a
// species weighed whole, "U", both halves for the others); 0 while a half is still to come, so
// the class of half a carcass never replaces the scale's.
double completeWeight(db::Database& db, const QVariant& idCarcacaPesagem, const QVariant& especie) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7415*/ C.PESO1, C.PESO2, E.PESAGEM\n"
                       "  FROM ZELTA_PEC.CARCACA_PESAGEM C\n"
                       "  LEFT JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = :especie\n"
                       " WHERE C.ID_CARCACA_PESAGEM = :id_carcaca_pesagem"));
    q.bind(QStringLiteral("especie"), wholeOrZero(especie));
    q.bind(QStringLiteral("id_carcaca_pesagem"), idCarcacaPesagem);
    q.exec();
    if (!q.next())
        return 0;
    const double peso1 = realOrZero(q.value(0));
    const double peso2 = realOrZero(q.value(1));
    const bool umaPesagem = q.value(2).toString() == QLatin1String("U");
    if (peso1 <= 0 || (!umaPesagem && peso2 <= 0))
        return 0;
    return peso1 + peso2;
}

// The company's active weight class of the species whose range holds the total; 0 when none.
qlonglong weightClass(db::Database& db, double total, const QVariant& especie, int empresa) {
    if (total <= 0)
        return 0;
    db::Query q(db);
    // Ranges should not overlap; ordered so an overlap still gives the same class every time.
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7415*/ ID_CLASSIFICACAO_PESAGEM\n"
                       "  FROM ZELTA_PEC.CLASSIFICACAO_PESAGEM\n"
                       " WHERE :PESO_TOTAL BETWEEN PESO_INICIAL AND PESO_FINAL\n"
                       "   AND ATIVO = 1\n"
                       "   AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
                       "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       " ORDER BY ID_CLASSIFICACAO_PESAGEM"));
    q.bind(QStringLiteral("PESO_TOTAL"), total);
    q.bind(QStringLiteral("ID_ESPECIE_GADO"), wholeOrZero(especie));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.exec();
    return q.next() ? wholeOrZero(q.value(0)) : 0;
}

// One statement, so the B columns take the A values the weighing had before it: SET
// expressions read the row as it was.
void writeClassification(db::Database& db, const db::EditableRecord& record, Band banda,
                         qlonglong classe, qlonglong codigoAlmoxarifado) {
    const bool a = banda.coversA();
    const auto recordNumber = [&](const char* column) {
        return wholeOrZero(record.value(QLatin1String(column)));
    };
    // The destinations and addresses travel as floating point, as the scale's own program
    // passes them.
    const auto recordFloat = [&](const char* column) {
        return static_cast<double>(recordNumber(column));
    };
    db.exec(
        QStringLiteral(
            "UPDATE /*PRG# 7415*/ ZELTA_PEC.CARCACA_PESAGEM\n"
            "   SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO,\n"
            "       ID_TIPIFICACAO_GADO = CASE WHEN :BANDA IN ('A', 'AB')\n"
            "                                  THEN :ID_TIPIFICACAO_GADO\n"
            "                                  ELSE ID_TIPIFICACAO_GADO END,\n"
            "       ID_TIPIFICACAO_CARCACA = :ID_TIPIFICACAO_CARCACA,\n"
            "       ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA,\n"
            "       ID_ENDERECO_ALMOXARIFADO = CASE WHEN :BANDA IN ('A', 'AB')\n"
            "                                       THEN :ID_ENDERECO_ALMOXARIFADO\n"
            "                                       ELSE ID_ENDERECO_ALMOXARIFADO END,\n"
            "       ID_CLASSIFICACAO_PESAGEM = CASE WHEN :ID_CLASSIFICACAO = 0\n"
            "                                       THEN ID_CLASSIFICACAO_PESAGEM\n"
            "                                       ELSE :ID_CLASSIFICACAO END,\n"
            "       CODIGO_ALMOXARIFADO = CASE WHEN :CODIGO_ALMOXARIFADO = 0\n"
            "                                  THEN CODIGO_ALMOXARIFADO\n"
            "                                  ELSE :CODIGO_ALMOXARIFADO END,\n"
            "       ID_IDADE = :ID_IDADE,\n"
            "       ID_ENDERECO_ALMOXARIFADO_B = CASE WHEN :BANDA = 'B'\n"
            "                                         THEN :ID_ENDERECO_ALMOXARIFADO_B\n"
            "                                         ELSE ID_ENDERECO_ALMOXARIFADO END,\n"
            "       ID_TIPIFICACAO_GADO_B = CASE WHEN :BANDA = 'B'\n"
            "                                    THEN :ID_TIPIFICACAO_GADO_B\n"
            "                                    ELSE ID_TIPIFICACAO_GADO END\n"
            " WHERE ID_CARCACA_PESAGEM = :id_carcaca_pesagem"),
        {
            {QStringLiteral("BANDA"), banda.text()},
            {QStringLiteral("ID_ESPECIE_GADO"), recordNumber("ID_ESPECIE")},
            {QStringLiteral("ID_TIPIFICACAO_CARCACA"), recordNumber("ID_TIPIFICACAO_CARCACA")},
            {QStringLiteral("ID_QUALIDADE_CARCACA"),
             recordNumber(a ? "ID_QUALIDADE" : "ID_QUALIDADE_B")},
            {QStringLiteral("ID_TIPIFICACAO_GADO"), a ? recordFloat("ID_TIPIFICACAO") : 0.0},
            {QStringLiteral("ID_TIPIFICACAO_GADO_B"), a ? 0.0 : recordFloat("ID_TIPIFICACAO_B")},
            {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
             a ? recordFloat("ID_ENDERECO_ALMOXARIFADO") : 0.0},
            {QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"),
             a ? 0.0 : recordFloat("ID_ENDERECO_ALMOXARIFADO_B")},
            {QStringLiteral("ID_CLASSIFICACAO"), classe},
            {QStringLiteral("CODIGO_ALMOXARIFADO"), codigoAlmoxarifado},
            {QStringLiteral("ID_IDADE"), recordNumber("ID_IDADE")},
            {QStringLiteral("id_carcaca_pesagem"), recordNumber("ID_CARCACA_PESAGEM")},
        });
}

}  // namespace

// What the link reads of a weighing, in the order linkWeighing takes the values.
const QString kWeighingColumns = QStringLiteral(
    "SELECT /*PRG# 7415*/ C.ID_CARCACA_PESAGEM, C.ID_CLASSIFICACAO_PESAGEM,\n"
    "       C.NOME_TERMINAL, C.PESO1, C.PESO2, COALESCE(P.TERMINAL_DIF, 0) AS TERMINAL_DIF,\n"
    "       C.ID_ENDERECO_ALMOXARIFADO, C.ID_ENDERECO_ALMOXARIFADO_B\n"
    "  FROM ZELTA_PEC.CARCACA_PESAGEM C\n");

WeighingLinkResult linkWeighing(db::Database& db, const WeighingLinkInput& input) {
    db::Query q(db);
    if (wholeOrZero(input.pesagemDoRegistro) != 0) {
        // A record keeps the weighing it already holds: its other half, read first, linked it.
        // Taking the lot's oldest unclaimed one instead would hand this carcass another's
        // weights and shift every later carcass of the lot by one.
        q.prepare(
            kWeighingColumns +
            QStringLiteral(
                "  LEFT JOIN ZELTA_PCP.PARAMETRO_BALANCA P ON P.ESTACAO = C.NOME_TERMINAL\n"
                "                                          AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                " WHERE C.ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM"));
        q.bind(QStringLiteral("CODIGO_EMPRESA"), input.empresa);
        q.bind(QStringLiteral("ID_CARCACA_PESAGEM"), input.pesagemDoRegistro);
    } else {
        // A record without a weighing takes the lot's oldest one that no record holds: one
        // held by another record's first half belongs to that carcass, whichever half is
        // read here.
        // Only scales of this station's kind (final inspection or not) count; a station whose
        // kind is not set matches none, as the comparison of an empty value never holds.
        q.prepare(kWeighingColumns +
                  QStringLiteral(
                      "  JOIN ZELTA_PCP.PARAMETRO_BALANCA P ON P.ESTACAO = C.NOME_TERMINAL\n"
                      " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                      "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                      "   AND COALESCE(C.LOCAL_PESAGEM_DIF, 'A') NOT IN ('D', 'B')\n"
                      "   AND EXISTS (SELECT 1 FROM ZELTA_PCP.PARAMETRO_BALANCA E\n"
                      "                WHERE E.ESTACAO = :ESTACAO\n"
                      "                  AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                      "                  AND E.TERMINAL_DIF = P.TERMINAL_DIF)\n"
                      "   AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.REGISTRO_ABATE R\n"
                      "                    WHERE R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM)\n"
                      " ORDER BY C.ID_CARCACA_PESAGEM\n"
                      " LIMIT 1"));
        q.bind(QStringLiteral("ID_LOTE_ABATE"), input.lote);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), input.empresa);
        q.bind(QStringLiteral("ESTACAO"), input.estacao);
    }
    q.exec();

    WeighingLinkResult out;
    if (!q.next()) {
        // Mode 2 classifies only weighed carcasses; the others classify first and weigh later.
        if (input.modoClassificacaoFinal == 2)
            out.refusal = QStringLiteral("Atenção! Aguarde a pesagem da carcaça ! ");
        return out;
    }

    if (wholeOrZero(q.value(5)) == 1 && q.value(2).toString() != input.estacao) {
        out.refusal = QStringLiteral("Atenção! A Classificação deve ser feita pelo DIF ! ");
        return out;
    }
    if (!halfWeighed(input.banda, realOrZero(q.value(3)), realOrZero(q.value(4)))) {
        out.refusal = QStringLiteral("Atenção! Aguarde a pesagem da segunda banda ! ");
        return out;
    }

    out.idCarcacaPesagem = q.value(0);
    out.classeCandidata = wholeOrZero(q.value(1));
    // The scale chose the address when this station does not; the A half's address wins for
    // half A, else the B half's.
    if (input.utilizaEndClassFinal == 0) {
        const QVariant enderecoA = q.value(6);
        const QVariant enderecoB = q.value(7);
        if (input.banda.coversA() && wholeOrZero(enderecoA) != 0)
            out.endereco = enderecoA;
        else if (wholeOrZero(enderecoB) != 0)
            out.endereco = enderecoB;
    }
    return out;
}

WeighingLinkResult linkAndClaimWeighing(db::Database& db, const WeighingLinkInput& input,
                                        const QVariant& idRegistro) {
    // The bound only keeps a fault from looping: each turn takes a weighing another station
    // committed meanwhile, and a lot has far fewer stations than that on it at once.
    constexpr int kTurns = 50;
    bool perdida = false;
    for (int turn = 0; turn < kTurns; ++turn) {
        WeighingLinkResult link = linkWeighing(db, input);
        if (link.idCarcacaPesagem.isNull()) {
            // The weighing this save picked went to another carcass and none is left: the
            // operator hears of that rather than of a carcass left unweighed.
            if (perdida)
                link.refusal = kWeighingClaimedElsewhere;
            return link;
        }
        if (!link.refusal.isEmpty())
            return link;
        if (claimWeighing(db, link.idCarcacaPesagem, idRegistro))
            return link;
        // A record keeps the weighing it holds: another record holding it too is a fault to
        // tell, not a reason to take a different one.
        if (wholeOrZero(input.pesagemDoRegistro) != 0) {
            link.refusal = kWeighingClaimedElsewhere;
            return link;
        }
        // Another station's save took it first and has committed by now (the claim waited
        // for its lock): the lot's next free weighing is this carcass's.
        perdida = true;
    }
    WeighingLinkResult out;
    out.refusal = kWeighingClaimedElsewhere;
    return out;
}

void updateWeighing(db::Database& db, db::EditableRecord& record, Band banda, int empresa,
                    qlonglong codigoAlmoxarifado, qlonglong& classeCandidata) {
    const QVariant idCarcacaPesagem = record.value(QStringLiteral("ID_CARCACA_PESAGEM"));
    if (wholeOrZero(idCarcacaPesagem) == 0)
        return;

    const QVariant especie = record.value(QStringLiteral("ID_ESPECIE"));
    const qlonglong classe =
        weightClass(db, completeWeight(db, idCarcacaPesagem, especie), especie, empresa);
    writeClassification(db, record, banda, classe, codigoAlmoxarifado > 0 ? codigoAlmoxarifado : 0);
    if (classe > 0)
        classeCandidata = classe;

    if (!RacaControlaClassificacao(db, record.value(QStringLiteral("ID_RACA"))))
        return;
    // The nomenclature follows the A half's quality whichever half is being classified.
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7415*/ ID_NOMENCLATURA_ABATE\n"
                       "  FROM ZELTA_PEC.NOMENCLATURA_ABATE\n"
                       " WHERE CODIGO_EMPRESA = :codigo_empresa\n"
                       "   AND ID_ESPECIE_GADO = :id_especie_gado\n"
                       "   AND ID_IDADE = :id_idade\n"
                       "   AND ID_QUALIDADE_CARCACA = :id_qualidade_carcaca\n"
                       "   AND ID_CLASSIFICACAO_PESAGEM = :id_classificacao_pesagem\n"
                       " ORDER BY ID_NOMENCLATURA_ABATE"));
    q.bind(QStringLiteral("codigo_empresa"), empresa);
    q.bind(QStringLiteral("id_especie_gado"),
           wholeOrZero(record.value(QStringLiteral("ID_ESPECIE"))));
    q.bind(QStringLiteral("id_idade"), wholeOrZero(record.value(QStringLiteral("ID_IDADE"))));
    q.bind(QStringLiteral("id_qualidade_carcaca"),
           wholeOrZero(record.value(QStringLiteral("ID_QUALIDADE"))));
    q.bind(QStringLiteral("id_classificacao_pesagem"), classeCandidata);
    q.exec();
    if (q.next())
        record.setValue(QStringLiteral("ID_NOMENCLATURA_ABATE"), q.value(0));
}

bool RacaControlaClassificacao(db::Database& db, const QVariant& idRaca) {
    const QVariant controla =
        db::scalar(db,
                   QStringLiteral("SELECT /*PRG# 7415*/ CONTROLA_CLASSIFICACAO_RACA\n"
                                  "  FROM ZELTA_PEC.RACA\n"
                                  " WHERE ID_RACA = :ID_RACA"),
                   {{QStringLiteral("ID_RACA"), wholeOrZero(idRaca)}});
    return wholeOrZero(controla) == 1;
}

}  // namespace station
