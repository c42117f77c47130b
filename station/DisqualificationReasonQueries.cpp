#include "DisqualificationReasonQueries.h"

#include <algorithm>

#include "db/Database.h"
#include "db/NamedRow.h"
#include "db/Query.h"

namespace reasons {

namespace {

using db::wholeOrZero;

// A reason that also downgrades a better-paid destination (higher PRIORIDADE) belongs to that
// destination's question, not to this one.
const QString kOfferedReasons = QStringLiteral(
    "SELECT /*PRG# 7415*/ DISTINCT M.SIGLA, SUBSTR(M.DESCRICAO, 1, 20) AS DESCRICAO,\n"
    "       D.PRIORIDADE, D.SIGLA AS SIGLA_DESTINO\n"
    "  FROM ZELTA_PEC.MOTIVO_DESCLASSIFICACAO M\n"
    "  JOIN ZELTA_PEC.DESTINO_ABATE_MOTIVO DM\n"
    "    ON DM.MOTIVO_DESCLASSIFICACAO = M.SIGLA\n"
    "  JOIN ZELTA_PEC.DESTINO_ABATE D\n"
    "    ON D.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE\n"
    " WHERE COALESCE(M.ATIVO, 1) = 1\n"
    "   AND M.VISIB_ENDERECAMENTO = 1\n"
    "   AND DM.DESCLASSIFICA = 1\n"
    "   AND D.PRIORIDADE = :PRIORIDADE\n"
    "   AND NOT EXISTS (SELECT 1\n"
    "                     FROM ZELTA_PEC.DESTINO_ABATE_MOTIVO DM2\n"
    "                     JOIN ZELTA_PEC.DESTINO_ABATE D2\n"
    "                       ON D2.ID_DESTINO_ABATE = DM2.ID_DESTINO_ABATE\n"
    "                    WHERE DM2.MOTIVO_DESCLASSIFICACAO = M.SIGLA\n"
    "                      AND DM2.DESCLASSIFICA = 1\n"
    "                      AND D2.PRIORIDADE > :PRIORIDADE_ACIMA)\n"
    " ORDER BY 1, 4");

const QString kHalvesInAddress = QStringLiteral(
    "SELECT /*PRG# 7415*/ ID_REGISTRO_ABATE, 'A' AS BANDA\n"
    "  FROM ZELTA_PEC.REGISTRO_ABATE\n"
    " WHERE DATA_ABATE >= :DIA AND DATA_ABATE < :DIA_SEGUINTE\n"
    "   AND ID_ENDERECO_ALMOXARIFADO = :ENDERECO\n"
    "   AND PROCEDENCIA_CLASSFINAL IS NOT NULL\n"
    "UNION\n"
    "SELECT ID_REGISTRO_ABATE, 'B' AS BANDA\n"
    "  FROM ZELTA_PEC.REGISTRO_ABATE\n"
    " WHERE DATA_ABATE >= :DIA_B AND DATA_ABATE < :DIA_SEGUINTE_B\n"
    "   AND ID_ENDERECO_ALMOXARIFADO_B = :ENDERECO_B\n"
    "   AND PROCEDENCIA_CLASSFINAL_B IS NOT NULL");

// A reason whose ATIVO was never filled is still in use. The history test keeps a half from
// getting the same reason twice, whichever station wrote the first.
const QString kDowngradesHalf = QStringLiteral(
    "SELECT /*PRG# 7415*/ DM.DESCLASSIFICA\n"
    "  FROM ZELTA_PEC.DESTINO_ABATE_MOTIVO DM\n"
    "  JOIN ZELTA_PEC.DESTINO_ABATE D\n"
    "    ON D.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE\n"
    "  JOIN ZELTA_PEC.MOTIVO_DESCLASSIFICACAO M\n"
    "    ON M.SIGLA = DM.MOTIVO_DESCLASSIFICACAO\n"
    " WHERE DM.MOTIVO_DESCLASSIFICACAO = :SIGLA_MOTIVO\n"
    "   AND D.SIGLA = :SIGLA_DESTINO\n"
    "   AND COALESCE(M.ATIVO, 1) = 1\n"
    "   AND NOT EXISTS (SELECT 1\n"
    "                     FROM ZELTA_PEC.HISTORICO_ANOMALIA H\n"
    "                    WHERE H.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE\n"
    "                      AND H.MOTIVO_DESCLASSIFICACAO = :MOTIVO_HISTORICO\n"
    "                      AND H.BANDA = :BANDA)");

}  // namespace

QList<OfferedReason> offeredReasons(db::Database& db, double prioridade) {
    db::Query q(db);
    q.prepare(kOfferedReasons);
    q.bind(QStringLiteral("PRIORIDADE"), prioridade);
    q.bind(QStringLiteral("PRIORIDADE_ACIMA"), prioridade);
    q.exec();
    QList<OfferedReason> offered;
    while (q.next())
        offered.push_back({q.value(0).toString(), q.value(1).toString()});
    return offered;
}

QList<StoredHalf> halvesInAddress(db::Database& db, const QDate& dataAbate,
                                  const QVariant& endereco, const StoredHalf& saving) {
    const QVariant dia = dataAbate.startOfDay();
    const QVariant seguinte = dataAbate.addDays(1).startOfDay();
    const qlonglong address = wholeOrZero(endereco);
    db::Query q(db);
    q.prepare(kHalvesInAddress);
    q.bind(QStringLiteral("DIA"), dia);
    q.bind(QStringLiteral("DIA_SEGUINTE"), seguinte);
    q.bind(QStringLiteral("ENDERECO"), address);
    q.bind(QStringLiteral("DIA_B"), dia);
    q.bind(QStringLiteral("DIA_SEGUINTE_B"), seguinte);
    q.bind(QStringLiteral("ENDERECO_B"), address);
    q.exec();
    QList<StoredHalf> halves;
    while (q.next())
        halves.push_back({wholeOrZero(q.value(0)), station::Band::orBoth(q.value(1).toString())});
    halves.push_back({wholeOrZero(saving.registro), saving.banda});

    const auto key = [](const StoredHalf& h) {
        return std::make_pair(h.registro.toLongLong(), h.banda.text());
    };
    std::sort(halves.begin(), halves.end(),
              [&](const StoredHalf& a, const StoredHalf& b) { return key(a) < key(b); });
    halves.erase(
        std::unique(halves.begin(), halves.end(),
                    [&](const StoredHalf& a, const StoredHalf& b) { return key(a) == key(b); }),
        halves.end());
    return halves;
}

bool downgradesHalf(db::Database& db, const QString& motivo, const QString& siglaDestino,
                    const StoredHalf& half) {
    db::Query q(db);
    q.prepare(kDowngradesHalf);
    q.bind(QStringLiteral("SIGLA_MOTIVO"), motivo);
    q.bind(QStringLiteral("SIGLA_DESTINO"), siglaDestino);
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), wholeOrZero(half.registro));
    q.bind(QStringLiteral("MOTIVO_HISTORICO"), motivo);
    q.bind(QStringLiteral("BANDA"), half.banda.text());
    q.exec();
    return q.next() && wholeOrZero(q.value(0)) == 1;
}

}  // namespace reasons
