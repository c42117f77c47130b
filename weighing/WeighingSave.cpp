#include "weighing/WeighingSave.h"

#include "db/Database.h"
#include "db/NamedRow.h"
#include "db/Query.h"
#include "station/StationQueries.h"
#include "station/WeighingClaim.h"

namespace weighing {

namespace {

// A weighing is complete once the species' weights are in (one for a species weighed whole,
// "U", both halves for the others); it must come from a scale of this workstation's kind (the
// same TERMINAL_DIF) and no record may have claimed it.
const QString kCandidates = QStringLiteral(
    "SELECT /*PRG# 7416*/ C.ID_CARCACA_PESAGEM, C.ID_QUALIDADE_CARCACA, C.ID_TIPIFICACAO_GADO,\n"
    "       C.ID_ENDERECO_ALMOXARIFADO, C.ID_ESPECIE_GADO, C.ID_TIPIFICACAO_CARCACA\n"
    "  FROM ZELTA_PEC.CARCACA_PESAGEM C\n"
    "  JOIN ZELTA_PCP.PARAMETRO_BALANCA P ON P.ESTACAO = C.NOME_TERMINAL\n"
    "                                    AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "  JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO\n"
    " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "   AND C.PESO1 > 0\n"
    "   AND (E.PESAGEM = 'U' OR C.PESO2 > 0)\n"
    "   AND EXISTS (SELECT 1 FROM ZELTA_PCP.PARAMETRO_BALANCA W\n"
    "                WHERE W.ESTACAO = :ESTACAO AND W.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "                  AND COALESCE(W.TERMINAL_DIF, 0) = COALESCE(P.TERMINAL_DIF, 0))\n"
    "   AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.REGISTRO_ABATE R\n"
    "                    WHERE R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM)\n"
    " ORDER BY C.ID_CARCACA_PESAGEM");

struct Weighing {
    QVariant id, qualidade, tipificacao, endereco, especie, tipificacaoCarcaca;
};

std::optional<Weighing> oldest(db::Database& db, const WeighingSaveInput& in) {
    db::Query q(db);
    q.prepare(kCandidates);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), in.empresa);
    q.bind(QStringLiteral("ID_LOTE_ABATE"), in.idLoteAbate);
    q.bind(QStringLiteral("ESTACAO"), in.estacao);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return Weighing{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
}

// Takes the record for this save: on PostgreSQL its row lock, on SQLite the database's write
// lock (the transaction's first statement writes). False when another station classified it
// since the badge was read.
bool holdRecord(db::Database& db, const QVariant& idRegistro) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE\n"
                       "   SET ULTIMO_PONTO_ATUALIZADO = ULTIMO_PONTO_ATUALIZADO\n"
                       " WHERE ID_REGISTRO_ABATE = :registro\n"
                       "   AND DATA_CLASSIFICACAO IS NULL"));
    q.bind(QStringLiteral("registro"), idRegistro);
    q.exec();
    return q.rowsAffected() > 0;
}

void writeRecord(db::Database& db, const WeighingSaveInput& in, const Weighing& w) {
    // The species the first control point gave stays when the company says so.
    const QVariant especie = in.informaGeneroPrimeiroPonto == 1 && db::wholeOrZero(in.especie) > 0
                                 ? in.especie
                                 : w.especie;
    db.exec(QStringLiteral("UPDATE /*PRG# 7416*/ ZELTA_PEC.REGISTRO_ABATE\n"
                           "   SET ID_ESPECIE = :ID_ESPECIE,\n"
                           "       ID_TIPIFICACAO = :ID_TIPIFICACAO,\n"
                           "       ID_QUALIDADE = :ID_QUALIDADE,\n"
                           "       ID_TIPIFICACAO_CARCACA = :ID_TIPIFICACAO_CARCACA,\n"
                           "       ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO,\n"
                           "       ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM,\n"
                           "       CLASSIFICADO = 1,\n"
                           "       IMPRIMIU = 1,\n"
                           "       ULTIMO_PONTO_ATUALIZADO = 'FIN'\n"
                           " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"),
            {{QStringLiteral("ID_ESPECIE"), especie},
             // Typification and quality are numbers on the record: an empty one is 0. The
             // carcass typification and the address keep their nulls.
             {QStringLiteral("ID_TIPIFICACAO"), db::wholeOrZero(w.tipificacao)},
             {QStringLiteral("ID_QUALIDADE"), db::wholeOrZero(w.qualidade)},
             {QStringLiteral("ID_TIPIFICACAO_CARCACA"), w.tipificacaoCarcaca},
             {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), w.endereco},
             {QStringLiteral("ID_CARCACA_PESAGEM"), w.id},
             {QStringLiteral("ID_REGISTRO_ABATE"), in.idRegistroAbate}});
}

}  // namespace

QVariant oldestUnclaimedWeighing(db::Database& db, const QVariant& idLoteAbate, int empresa,
                                 const QString& estacao) {
    WeighingSaveInput in;
    in.idLoteAbate = idLoteAbate;
    in.empresa = empresa;
    in.estacao = estacao;
    const std::optional<Weighing> w = oldest(db, in);
    return w ? w->id : QVariant();
}

WeighingSaveResult saveWeighing(db::Database& db, const WeighingSaveInput& in) {
    using Outcome = WeighingSaveResult::Outcome;
    WeighingSaveResult result;
    // One transaction for the record, its weighing and its occurrences: two weighing stations
    // reading the badges of one lot must never claim the same weighing, and a failure must
    // leave nothing of the save behind.
    db::Transaction transaction(db);
    if (!holdRecord(db, in.idRegistroAbate)) {
        result.outcome = Outcome::AlreadyRead;
        return result;
    }
    bool perdida = false;
    // Each weighing another station claims first is skipped for the next oldest; the bound
    // only keeps a fault from looping.
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        const std::optional<Weighing> w = oldest(db, in);
        if (!w) {
            result.outcome = perdida ? Outcome::ClaimedElsewhere : Outcome::NoWeighing;
            return result;
        }
        if (!station::claimWeighing(db, w->id, in.idRegistroAbate)) {
            perdida = true;
            continue;
        }
        writeRecord(db, in, *w);
        for (const PendingOccurrence& o : in.ocorrencias)
            station::insertRecordOccurrence(db, in.idRegistroAbate, o.idOcorrenciaQualidade,
                                            o.banda.text());
        transaction.commit();
        result.outcome = Outcome::Saved;
        result.idCarcacaPesagem = w->id;
        return result;
    }
    result.outcome = Outcome::ClaimedElsewhere;
    return result;
}

}  // namespace weighing
