#include "weighing/WeighingQueries.h"

#include "db/Database.h"
#include "db/Query.h"

namespace weighing {

namespace {

void bindDay(db::Query& q, const QDate& dia) {
    q.bind(QStringLiteral("DIA"), dia);
    q.bind(QStringLiteral("DIA_SEGUINTE"), dia.addDays(1));
}

}  // namespace

std::optional<WeighingRecord> findRecord(db::Database& db, const QString& cracha, const QDate& dia,
                                         int empresa) {
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT /*PRG# 7416*/ R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, L.NUMERO_LOTE, L.SEQUENCIA,\n"
        "       R.SEQUENCIA_ABATE, R.ID_ESPECIE\n"
        "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "  JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
        " WHERE R.DATA_ABATE >= :DIA AND R.DATA_ABATE < :DIA_SEGUINTE\n"
        "   AND R.CRACHA = :CRACHA\n"
        "   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND R.DATA_CLASSIFICACAO IS NULL\n"
        " ORDER BY R.ID_REGISTRO_ABATE"));
    bindDay(q, dia);
    q.bind(QStringLiteral("CRACHA"), cracha);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return WeighingRecord{q.value(0), q.value(1),         q.value(2),
                          q.value(3), q.value(4).toInt(), q.value(5)};
}

int lastPrintedSequence(db::Database& db, const QDate& dia, int empresa) {
    db::Query q(db);
    q.prepare(QStringLiteral("SELECT /*PRG# 7416*/ MAX(SEQUENCIA_ABATE)\n"
                             "  FROM ZELTA_PEC.REGISTRO_ABATE\n"
                             " WHERE DATA_ABATE >= :DIA AND DATA_ABATE < :DIA_SEGUINTE\n"
                             "   AND COALESCE(IMPRIMIU, 0) = 1\n") +
              (empresa != 0 ? QStringLiteral("   AND CODIGO_EMPRESA = :EMPRESA") : QString()));
    bindDay(q, dia);
    if (empresa != 0)
        q.bind(QStringLiteral("EMPRESA"), empresa);
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<QString> lastBadge(db::Database& db, const QDate& dia, int empresa, bool porEmpresa) {
    const QString empresaDe =
        porEmpresa ? QStringLiteral("   AND %1.CODIGO_EMPRESA = :CODIGO_EMPRESA\n") : QString();
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7416*/ R.CRACHA, R.SEQUENCIA_ABATE\n"
                       "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
                       " WHERE R.DATA_ABATE >= :DIA AND R.DATA_ABATE < :DIA_SEGUINTE\n"
                       "   AND R.DATA_CLASSIFICACAO IS NOT NULL\n"
                       "   AND R.USUARIO_CLASSIFICACAO IS NOT NULL\n") +
        empresaDe.arg(QStringLiteral("R")) +
        QStringLiteral("   AND R.SEQUENCIA_ABATE = (\n"
                       "       SELECT MAX(X.SEQUENCIA_ABATE) FROM ZELTA_PEC.REGISTRO_ABATE X\n"
                       "        WHERE X.DATA_ABATE >= :DIA AND X.DATA_ABATE < :DIA_SEGUINTE\n"
                       "          AND X.DATA_CLASSIFICACAO IS NOT NULL\n"
                       "          AND X.USUARIO_CLASSIFICACAO IS NOT NULL\n") +
        empresaDe.arg(QStringLiteral("X")) + QStringLiteral(")"));
    bindDay(q, dia);
    if (porEmpresa)
        q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.exec();
    if (!q.next())
        return std::nullopt;
    QString cracha = q.value(0).toString();
    // Classified badges carry "/" and their sequence; the operator knows them without.
    if (!q.value(1).isNull())
        cracha.remove(QLatin1Char('/') + QString::number(q.value(1).toLongLong()));
    return cracha;
}

QList<WeighedCarcass> classifiedCarcasses(db::Database& db, const QDate& dia, int empresa) {
    db::Query q(db);
    // Only the day's records are read; each one's lot, company and weighing is looked up by its
    // key, in subqueries the planner cannot turn into joins. Joined, PostgreSQL hashed every
    // weighing, lot and purchase order of the history at every save (80 ms on 500 days of it,
    // and growing with them), or walked every lot and searched the day once for each (150 ms).
    // No weight means no weighing: the record is not listed. The time is formatted here: the
    // station's sessions on PostgreSQL run the Oracle-compatible TO_CHAR, a PL/pgSQL routine
    // that cost about 20 microseconds a row, the whole list's time.
    q.prepare(QStringLiteral(
        "SELECT SEQUENCIA_ABATE, NUMERO_LOTE, DATA_CLASSIFICACAO, USUARIO_CLASSIFICACAO, PESO\n"
        "  FROM (SELECT /*PRG# 7416*/ R.SEQUENCIA_ABATE,\n"
        "               (SELECT L.NUMERO_LOTE FROM ZELTA_PEC.LOTE_ABATE L\n"
        "                 WHERE L.ID_LOTE_ABATE = R.ID_LOTE_ABATE) AS NUMERO_LOTE,\n"
        "               R.DATA_CLASSIFICACAO, R.USUARIO_CLASSIFICACAO,\n"
        "               (SELECT COALESCE(CP.PESO1, 0) + COALESCE(CP.PESO2, 0)\n"
        "                  FROM ZELTA_PEC.CARCACA_PESAGEM CP\n"
        "                 WHERE CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM) AS PESO,\n"
        "               (SELECT O.CODIGO_EMPRESA FROM ZELTA_PEC.LOTE_ABATE L\n"
        "                  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O\n"
        "                    ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "                 WHERE L.ID_LOTE_ABATE = R.ID_LOTE_ABATE) AS EMPRESA\n"
        "          FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "         WHERE R.DATA_ABATE >= :DIA AND R.DATA_ABATE < :DIA_SEGUINTE\n"
        "           AND R.CLASSIFICADO = 1 AND R.ID_CARCACA_PESAGEM IS NOT NULL) X\n"
        " WHERE PESO IS NOT NULL AND EMPRESA = :CODIGO_EMPRESA\n"
        " ORDER BY SEQUENCIA_ABATE DESC"));
    bindDay(q, dia);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.exec();
    QList<WeighedCarcass> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(),
                     q.value(2).toDateTime().toString(QStringLiteral("HH:mm:ss")),
                     q.value(3).toString(), q.value(4).toDouble()});
    return rows;
}

}  // namespace weighing
