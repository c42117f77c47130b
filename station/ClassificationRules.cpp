/*
 * Looks up disqualification, document and age rules in the ZELTA_PEC tables, writes the anomaly
 * history, and does the age arithmetic. The age check runs in steps: documentAge turns the birth
 * date into months through monthsBetween, ageBand loads the limits of the chosen band, and
 * ageOutOfRange compares the two without touching the database. Lookups that find no row return
 * nullopt, which a caller has to tell apart from a row holding zeros. No state is kept between
 * calls, and no function here opens or commits a transaction itself.
 */
#include "ClassificationRules.h"

#include <QDateTime>

#include "db/Database.h"
#include "db/NamedRow.h"
#include "db/Query.h"

namespace station {

namespace {

using db::realOrZero;
using db::wholeOrZero;

}  // namespace

std::optional<DestinationRule> destinationRule(db::Database& db, const QVariant& idDestino,
                                               const QString& motivo) {
    // A reason whose ATIVO was never filled is still in use.
    db::Query q(db);
    // The inner joins make an absent destination, an unknown reason and an inactive one look
    // alike: no row, hence nullopt.
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7415*/ DM.DESCLASSIFICA, DM.MOTIVO_DESCLASSIFICACAO,\n"
                       "       D.SIGLA\n"
                       "  FROM ZELTA_PEC.DESTINO_ABATE_MOTIVO DM\n"
                       "  JOIN ZELTA_PEC.DESTINO_ABATE D\n"
                       "    ON D.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE\n"
                       "  JOIN ZELTA_PEC.MOTIVO_DESCLASSIFICACAO M\n"
                       "    ON M.SIGLA = DM.MOTIVO_DESCLASSIFICACAO\n"
                       " WHERE DM.ID_DESTINO_ABATE = :ID_DESTINO_ABATE\n"
                       "   AND M.SIGLA = :MOTIVO\n"
                       "   AND COALESCE(M.ATIVO, 1) = 1"));
    q.bind(QStringLiteral("ID_DESTINO_ABATE"), wholeOrZero(idDestino));
    q.bind(QStringLiteral("MOTIVO"), motivo);
    q.exec();
    if (!q.next())
        return std::nullopt;
    // Values are read by position, so the order of the SELECT list matters. Only 1 in
    // DESCLASSIFICA disqualifies.
    return DestinationRule{wholeOrZero(q.value(0)) == 1, q.value(1).toString(),
                           q.value(2).toString()};
}

// Rows whose reason is NULL are not counted, because SQL's <> is never true against NULL. One
// fetched row settles the answer, so nothing is counted or sorted.
bool hasOtherAnomalies(db::Database& db, const QVariant& idRegistro, const QString& motivo) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7415*/ 1\n"
                       "  FROM ZELTA_PEC.HISTORICO_ANOMALIA\n"
                       " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE\n"
                       "   AND MOTIVO_DESCLASSIFICACAO <> :MOTIVO"));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), wholeOrZero(idRegistro));
    q.bind(QStringLiteral("MOTIVO"), motivo);
    q.exec();
    return q.next();
}

// The key comes from the dialect as SQL text and is therefore spliced in with arg(), while the
// values are bound. Existing rows are not looked up first: a second call with the same arguments
// tries to insert another row under a new key.
void insertAnomaly(db::Database& db, const QVariant& idRegistro, const QString& resultado,
                   const QString& motivo, const QString& ponto, Band banda) {
    // The calibration point and the whole carcass are what the history assumes when a caller
    // does not say.
    db.exec(QStringLiteral(
                "INSERT /*PRG# 7415*/ INTO ZELTA_PEC.HISTORICO_ANOMALIA\n"
                "       (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE, RESULTADO_CLASSIFICACAO,\n"
                "        MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE, BANDA)\n"
                "VALUES (%1, :ID_REGISTRO_ABATE, :RESULTADO_CLASSIFICACAO,\n"
                "        :MOTIVO_DESCLASSIFICACAO, :PONTO_CONTROLE, :BANDA)")
                .arg(db.dialect().nextValue(QStringLiteral("ZELTA_PEC.SQ_HISTORICO_ANOMALIA"))),
            {{QStringLiteral("ID_REGISTRO_ABATE"), wholeOrZero(idRegistro)},
             {QStringLiteral("RESULTADO_CLASSIFICACAO"), resultado},
             {QStringLiteral("MOTIVO_DESCLASSIFICACAO"), motivo},
             {QStringLiteral("PONTO_CONTROLE"), ponto.isEmpty() ? QStringLiteral("CAL") : ponto},
             {QStringLiteral("BANDA"), banda.text()}});
}

// Matches on record and reason alone, so the rows of every control point and band go together. The
// rows that hasOtherAnomalies looks for stay.
void deleteAnomalies(db::Database& db, const QVariant& idRegistro, const QString& motivo) {
    db.exec(QStringLiteral("DELETE /*PRG# 7415*/ FROM ZELTA_PEC.HISTORICO_ANOMALIA\n"
                           " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE\n"
                           "   AND MOTIVO_DESCLASSIFICACAO = :MOTIVO_DESCLASSIFICACAO"),
            {{QStringLiteral("ID_REGISTRO_ABATE"), wholeOrZero(idRegistro)},
             {QStringLiteral("MOTIVO_DESCLASSIFICACAO"), motivo}});
}

double monthsBetween(const QDate& later, const QDate& earlier) {
    // Counts calendar months and ignores the days: 31 January to 15 March 2024 gives 2 here, which
    // the day difference below then corrects.
    const int whole = (later.year() - earlier.year()) * 12 + (later.month() - earlier.month());
    // Month ends count as equal even when their day numbers differ: 31 January to 28 February 2023
    // is exactly 1 month, where the fraction below would give 1 - 3/31, about 0.90.
    const bool bothLastDay =
        later.day() == later.daysInMonth() && earlier.day() == earlier.daysInMonth();
    if (later.day() == earlier.day() || bothLastDay)
        return whole;
    // A negative day difference takes back part of the last month: 31 January to 15 March 2024 is
    // 2 - 16/31, about 1.48.
    return whole + (later.day() - earlier.day()) / 31.0;
}

std::optional<DocumentAge> documentAge(db::Database& db, const QVariant& idDia,
                                       const QDate& today) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7415*/ DATA_NASCIMENTO, ID_IDADE\n"
                       "  FROM ZELTA_PEC.DIA\n"
                       " WHERE ID_DIA = :ID_DIA"));
    q.bind(QStringLiteral("ID_DIA"), wholeOrZero(idDia));
    q.exec();
    if (!q.next())
        return std::nullopt;
    // A document without a birth date proves no age: it counts as 0 months, as the rules have
    // always read an empty age.
    const QVariant nascimento = q.value(0);
    // The null test has to come first: an invalid QDate reads as year 0, which would make the
    // animal some 24,000 months old. Any time of day in the column is dropped.
    const double idade =
        nascimento.isNull() ? 0.0 : monthsBetween(today, nascimento.toDateTime().date());
    return DocumentAge{idade, q.value(1)};
}

std::optional<AgeBand> ageBand(db::Database& db, const QVariant& idIdade) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7415*/ ID_IDADE, MESES_INICIO, MESES_FIM\n"
                       "  FROM ZELTA_PEC.IDADE\n"
                       " WHERE ID_IDADE = :ID_IDADE"));
    q.bind(QStringLiteral("ID_IDADE"), wholeOrZero(idIdade));
    q.exec();
    if (!q.next())
        return std::nullopt;
    return AgeBand{q.value(0), realOrZero(q.value(1)), realOrZero(q.value(2))};
}

bool ageOutOfRange(const DocumentAge& document, const AgeBand& chosen, bool useTolerance,
                   double toleranciaMes) {
    // Without tolerance the months play no part; only the two band ids are compared, so a missing
    // birth date does not matter in this mode.
    if (!useTolerance)
        return wholeOrZero(chosen.idIdade) != wholeOrZero(document.idIdade);
    // With a band of 24 to 36 months and a tolerance of 1, ages 23 and 37 still pass while 22.9
    // and 37.1 are out. A document without a birth date counts as 0 months and so falls below that
    // band.
    return document.idadeMeses < chosen.mesesInicio - toleranciaMes ||
           document.idadeMeses > chosen.mesesFim + toleranciaMes;
}

bool ageAllowedForGender(db::Database& db, const QVariant& especie, const QVariant& idade) {
    // A gender that lists no bands at all takes any age.
    db::Query q(db);
    // The first half accepts a species whose gender lists the band; the second accepts genders
    // that list none. A species with a NULL gender also passes the second half, since NOT EXISTS
    // finds nothing to match. With species 0, that half holds as soon as one species has a gender
    // without bands.
    q.prepare(
        QStringLiteral("SELECT /*PRG# 7415*/ E.ID_GENERO\n"
                       "  FROM ZELTA_PEC.ESPECIE_GADO E\n"
                       "  JOIN ZELTA_PEC.GENERO_IDADE GI ON GI.ID_GENERO = E.ID_GENERO\n"
                       " WHERE E.ID_ESPECIE_GADO = :ID_ESPECIE\n"
                       "   AND (GI.ID_IDADE = :ID_IDADE OR :ID_IDADE = 0)\n"
                       "UNION\n"
                       "SELECT E.ID_GENERO\n"
                       "  FROM ZELTA_PEC.ESPECIE_GADO E\n"
                       " WHERE (E.ID_ESPECIE_GADO = :ID_ESPECIE OR :ID_ESPECIE = 0)\n"
                       "   AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.GENERO_IDADE GI\n"
                       "                    WHERE GI.ID_GENERO = E.ID_GENERO)"));
    q.bind(QStringLiteral("ID_ESPECIE"), wholeOrZero(especie));
    q.bind(QStringLiteral("ID_IDADE"), wholeOrZero(idade));
    q.exec();
    return q.next();
}

bool chronologyMissed(double mesMinimo, double mesMaximo, double mesesFim) {
    // Only the band's upper limit is tested, and both bounds are inclusive: for a requirement of
    // 20 to 30 months, bands ending at 20 or 30 meet it, those ending at 19 or 31 miss it.
    return mesMinimo > mesesFim || mesMaximo < mesesFim;
}

}  // namespace station
