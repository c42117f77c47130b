#include "StationQueries.h"

#include "db/Database.h"
#include "db/EditableRecord.h"
#include "db/NamedRow.h"
#include "db/Query.h"

namespace station {

namespace {

// Days are compared as half-open ranges, so a stored time of day never hides a record and the
// (DATA_ABATE, ...) indexes still narrow the scan to the one day.
const QString kOneDay = QStringLiteral("R.DATA_ABATE >= :DIA AND R.DATA_ABATE < :DIA_SEGUINTE");

void bindDay(db::Query& q, const QDate& day) {
    q.bind(QStringLiteral("DIA"), day);
    q.bind(QStringLiteral("DIA_SEGUINTE"), day.addDays(1));
}

// The day's row with the highest SEQUENCIA_ABATE among the rows `rows` admits; `rows` names
// the table as %1, so the same condition limits the row and the subquery for the highest.
// With sequences numbered per company the highest only means something within the company.
QString highestSequenceRow(const QString& columns, const QString& rows, bool perCompany) {
    const QString admitted =
        QStringLiteral("%1.DATA_ABATE >= :DIA AND %1.DATA_ABATE < :DIA_SEGUINTE\n   AND ") + rows +
        (perCompany ? QStringLiteral("   AND %1.CODIGO_EMPRESA = :CODIGO_EMPRESA\n") : QString());
    return QStringLiteral("SELECT /*PRG# 7415*/ ") + columns +
           QStringLiteral("\n  FROM ZELTA_PEC.REGISTRO_ABATE R\n WHERE ") +
           admitted.arg(QStringLiteral("R")) +
           QStringLiteral(
               "   AND R.SEQUENCIA_ABATE = (SELECT MAX(X.SEQUENCIA_ABATE)\n"
               "                              FROM ZELTA_PEC.REGISTRO_ABATE X\n"
               "                             WHERE ") +
           admitted.arg(QStringLiteral("X")) + QLatin1Char(')');
}

void bindLastOfDay(db::Query& q, const QDate& day, int empresa, bool perCompany) {
    bindDay(q, day);
    if (perCompany)
        q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
}

using db::isEmptyValue;

}  // namespace

int storagePlanOfLine(db::Database& db, int empresa, const QDate& serverDay) {
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT /*PRG# 7415*/ LP.UTILIZA_PLANO_ARMAZENAGEM\n"
        "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
        "  JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
        "  JOIN ZELTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "  JOIN ZELTA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
        " WHERE R.DATA_ABATE >= :DESDE\n"
        "   AND LP.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.bind(QStringLiteral("DESDE"), serverDay.addDays(-10));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.exec();
    if (!q.next() || isEmptyValue(q.value(0)))
        return 0;
    return q.value(0).toInt();
}

std::optional<QString> lastBadge(db::Database& db, const QDate& day, bool terminalDif, int empresa,
                                 bool perCompany) {
    // The classification time and user are what the database stamps on a classified record,
    // so both filled means the carcass really went through a station.
    db::Query q(db);
    q.prepare(highestSequenceRow(QStringLiteral("R.CRACHA, R.SEQUENCIA_ABATE"),
                                 QStringLiteral("%1.DATA_CLASSIFICACAO IS NOT NULL\n"
                                                "   AND %1.USUARIO_CLASSIFICACAO IS NOT NULL\n"
                                                "   AND COALESCE(%1.CLASSIFICADO_DIF, 0) = "
                                                ":CLASSIFICADO_DIF\n"),
                                 perCompany));
    bindLastOfDay(q, day, empresa, perCompany);
    q.bind(QStringLiteral("CLASSIFICADO_DIF"), terminalDif ? 1 : 0);
    q.exec();
    if (!q.next())
        return std::nullopt;
    QString badge = q.value(0).toString();
    const QVariant sequence = q.value(1);
    // A classified badge carries "/" and its sequence; the operator knows it without.
    if (!sequence.isNull())
        badge.remove(QLatin1Char('/') + QString::number(sequence.toLongLong()));
    return badge;
}

std::optional<ClassificationDefaults> lastClassifiedDefaults(db::Database& db, const QDate& today,
                                                             int empresa, bool perCompany) {
    const QString sql = highestSequenceRow(
        QStringLiteral("R.ID_ESPECIE, R.ID_TIPIFICACAO_CARCACA, R.ID_TIPIFICACAO, R.ID_QUALIDADE,\n"
                       "       R.ID_IDADE, R.ID_LOTE_ABATE"),
        QStringLiteral("%1.CLASSIFICADO = 1\n"), perCompany);
    // Today's last carcass when anything was classified today; at the start of a shift,
    // yesterday's, so the first carcass still starts from the line's usual classification.
    for (const QDate& day : {today, today.addDays(-1)}) {
        db::Query q(db);
        q.prepare(sql);
        bindLastOfDay(q, day, empresa, perCompany);
        q.exec();
        if (q.next())
            return ClassificationDefaults{q.value(0), q.value(1), q.value(2),
                                          q.value(3), q.value(4), q.value(5)};
    }
    return std::nullopt;
}

bool mayTypeBadges(db::Database& db, const QString& usuario) {
    const QVariant permite = db::scalar(
        db,
        QStringLiteral("SELECT /*PRG# 7415*/ PERMITE_DIGIT_MANUAL_CRACHA FROM ZELTA_RH.FUNCIONARIO"
                       " WHERE USERNAME = :USUARIO"),
        {{QStringLiteral("USUARIO"), usuario}});
    return !isEmptyValue(permite) && permite.toInt() == 1;
}

std::optional<PrinterRow> readPrinterRow(db::Database& db, int empresa, const QString& estacao) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7415*/ ID_PARAMETRO_BALANCA, QTDE_IMPRESSORAS_ESTACAO,\n"
                       "       PORTA_IMPRESSORA_1, PORTA_IMPRESSORA_2\n"
                       "  FROM ZELTA_PCP.PARAMETRO_BALANCA\n"
                       " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.bind(QStringLiteral("ESTACAO"), estacao);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return PrinterRow{q.value(0), q.value(1), q.value(2).toString(), q.value(3).toString()};
}

void storeFirstPrinterPort(db::Database& db, const PrinterRow& row, const QString& porta) {
    // The count is written only when it was empty, so a count set at another station stays.
    const bool setCount = isEmptyValue(row.qtdeImpressorasEstacao);
    db.exec(QStringLiteral("UPDATE /*PRG# 7415*/ ZELTA_PCP.PARAMETRO_BALANCA\n"
                           "   SET PORTA_IMPRESSORA_1 = :PORTA%1\n"
                           " WHERE ID_PARAMETRO_BALANCA = :ID_PARAMETRO_BALANCA")
                .arg(setCount ? QStringLiteral(", QTDE_IMPRESSORAS_ESTACAO = 1") : QString()),
            {{QStringLiteral("PORTA"), porta},
             {QStringLiteral("ID_PARAMETRO_BALANCA"), row.idParametroBalanca}});
}

bool findSlaughterRecord(db::Database& db, db::EditableRecord& record, const QDate& day,
                         int empresa, const QString& crachaKey, Band banda, bool writesAge) {
    record.clear();
    record.setTable(QStringLiteral("ZELTA_PEC.REGISTRO_ABATE"));
    // An empty key would begin every badge; no badge is named by it.
    if (crachaKey.isEmpty())
        return false;

    // A band is open while its flag is empty or 0; a whole carcass needs both halves open.
    QString open;
    if (banda.isA())
        open = QStringLiteral("COALESCE(R.CLASSIFICADO, 0) = 0");
    else if (banda.isB())
        open = QStringLiteral("COALESCE(R.CLASSIFICADO_BANDA_B, 0) = 0");
    else
        open = QStringLiteral(
            "COALESCE(R.CLASSIFICADO, 0) = 0 AND COALESCE(R.CLASSIFICADO_BANDA_B, 0) = 0");

    // The stored badge may already carry "/" and the sequence (the other half classified), so
    // it is compared over the key's length.
    const QString sql =
        QStringLiteral(
            "SELECT /*PRG# 7415*/ R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE, L.NUMERO_LOTE,\n"
            "       L.SEQUENCIA, R.SEQUENCIA_ABATE, R.DATA_ABATE, R.CRACHA, R.ID_ESPECIE,\n"
            "       R.ID_TIPIFICACAO, R.ID_TIPIFICACAO_B, R.ID_QUALIDADE, R.ID_QUALIDADE_B,\n"
            "       R.ID_TIPIFICACAO_CARCACA, R.ID_IDADE, R.CLASSIFICADO, R.CLASSIFICADO_BANDA_B,\n"
            "       R.CLASSIFICADO_DIF, R.CLASSIFICADO_DIF_BANDA_B, R.USUARIO_CLASSIFICACAO,\n"
            "       R.USUARIO_CLASS_BANDA_B, R.DATA_CLASS_BANDA_B, R.ULTIMA_BANDA_CLASSIFICADA,\n"
            "       R.SEQUENCIA_CLASSIFICACAO, R.ID_ENDERECO_ALMOXARIFADO,\n"
            "       R.ID_ENDERECO_ALMOXARIFADO_B, R.PROCEDENCIA_CLASSFINAL,\n"
            "       R.PROCEDENCIA_CLASSFINAL_B, R.ID_CLASSIFICACAO_AUTO,\n"
            "       R.ID_CLASSIFICACAO_AUTO_B,\n"
            "       R.ID_CARCACA_PESAGEM, R.ID_NOMENCLATURA_ABATE, R.ID_RACA, R.NUMERO_BRINCO,\n"
            "       R.MOTIVO_DESCLASSIFICACAO, R.ID_DIA, R.ULTIMO_PONTO_ATUALIZADO, R.SEXO,\n"
            "       E.DESCRICAO AS DESCRICAO_ESPECIE,\n"
            "       COALESCE(R.PROCEDENCIA_FINAL, L.ID_DESTINO_ABATE) AS ID_DESTINO_ABATE,\n"
            "       COALESCE(D.EXIGENCIA_CRONOLOGIA, DR.EXIGENCIA_CRONOLOGIA)\n"
            "           AS EXIGENCIA_CRONOLOGIA,\n"
            "       COALESCE(D.MES_MININO_CRONOLOGIA, DR.MES_MININO_CRONOLOGIA)\n"
            "           AS MES_MININO_CRONOLOGIA,\n"
            "       COALESCE(D.MES_MAXIMO_CRONOLOGIA, DR.MES_MAXIMO_CRONOLOGIA)\n"
            "           AS MES_MAXIMO_CRONOLOGIA,\n"
            "       COALESCE(D.MOTIVO_DESCLASS_CRONOLOGIA, DR.MOTIVO_DESCLASS_CRONOLOGIA)\n"
            "           AS MOTIVO_DESCLASS_CRONOLOGIA\n"
            "  FROM ZELTA_PEC.REGISTRO_ABATE R\n"
            "  JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
            "  LEFT JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE\n"
            "  LEFT JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
            "  LEFT JOIN ZELTA_PEC.DESTINO_ABATE DR ON DR.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL\n"
            " WHERE ") +
        kOneDay +
        QStringLiteral(
            "\n"
            "   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND SUBSTR(R.CRACHA, 1, LENGTH(:CRACHA)) = :CRACHA\n"
            "   AND ") +
        open;
    db::Query q(db);
    q.prepare(sql);
    bindDay(q, day);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.bind(QStringLiteral("CRACHA"), crachaKey);
    q.exec();

    if (!q.next())
        return false;
    record.load(q);
    record.setKey({QStringLiteral("ID_REGISTRO_ABATE")});
    // Lot, identity and the destination's chronology come from joins or belong to earlier
    // control points; the station only reads them.
    static const char* const kReadOnly[] = {"ID_LOTE_ABATE",
                                            "NUMERO_LOTE",
                                            "SEQUENCIA",
                                            "SEQUENCIA_ABATE",
                                            "DATA_ABATE",
                                            "CRACHA",
                                            "ID_DESTINO_ABATE",
                                            "EXIGENCIA_CRONOLOGIA",
                                            "MES_MININO_CRONOLOGIA",
                                            "MES_MAXIMO_CRONOLOGIA",
                                            "MOTIVO_DESCLASS_CRONOLOGIA",
                                            "DESCRICAO_ESPECIE"};
    for (const char* column : kReadOnly)
        record.setFlags(QLatin1String(column), 0);
    // The flags outlive a reload, so the age is set either way.
    record.setFlags(QStringLiteral("ID_IDADE"), writesAge ? db::InUpdate : 0U);
    return true;
}

std::optional<ClassifiedHalf> classifiedHalf(db::Database& db, const QVariant& registro) {
    db::Query q(db);
    q.prepare(QStringLiteral(
        "SELECT R.ID_ESPECIE, CASE WHEN R.CLASSIFICADO = 1 THEN 'Banda A' ELSE 'Banda B' END "
        "FROM ZELTA_PEC.REGISTRO_ABATE R "
        "JOIN ZELTA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "WHERE R.ID_REGISTRO_ABATE = :registro AND P.UTILIZA_DESCLASSIFICACAO_BANDA = 1 "
        "AND (R.CLASSIFICADO = 1 OR R.CLASSIFICADO_BANDA_B = 1)"));
    q.bind(QStringLiteral("registro"), registro).exec();
    if (!q.next())
        return std::nullopt;
    return ClassifiedHalf{q.value(0).toLongLong(), q.value(1).toString()};
}

void insertRecordOccurrence(db::Database& db, const QVariant& registro, const QVariant& ocorrencia,
                            const QString& banda) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_PEC.REGISTRO_ABATE_OCORRENCIA "
                       "(ID_REGISTRO_ABATE_OCORRENCIA, ID_REGISTRO_ABATE, "
                       "ID_OCORRENCIA_QUALIDADE, BANDA) VALUES (%1, :registro, "
                       ":ocorrencia, :banda)")
            .arg(db.dialect().nextValue(QStringLiteral("ZELTA_PEC.SQ_REGISTRO_ABATE_OCORRENCIA"))),
        {{QStringLiteral("registro"), registro},
         {QStringLiteral("ocorrencia"), ocorrencia},
         {QStringLiteral("banda"), banda}});
}

}  // namespace station
