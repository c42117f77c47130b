// The traceability rules a save applies: the destination's disqualifying reasons, the anomaly
// history, the identification document's age against the chosen band, the bands a gender
// allows and the destination's age requirement.
#include <cmath>
#include <vector>

#include "SessionPlantTest.h"
#include "db/Query.h"
#include "station/ClassificationRules.h"

namespace {

// An integer-typed null, standing for a value that was not filled in.
QVariant null() {
    return QVariant(QMetaType(QMetaType::Int));
}

// Whole months come from the year and month parts, and a difference in days adds or subtracts that
// many parts of 31, whatever the real length of the month. From 20 January to 10 March 2026 is 2
// months less 10/31. From 28 February to 1 March is 1 - 27/31, about 0.13, although only one day
// has passed. Swapping the dates makes the result negative.
TEST(MonthsBetween, WholeOnTheSameDayOrBothMonthEndsElseDaysOverThirtyOne) {
    struct Case {
        QDate later, earlier;
        double expected;
    };
    const Case cases[] = {
        {QDate(2026, 3, 15), QDate(2024, 1, 15), 26},
        {QDate(2026, 2, 28), QDate(2025, 11, 30), 3},  // both the last day of their month
        {QDate(2024, 2, 29), QDate(2023, 1, 31), 13},
        {QDate(2026, 3, 31), QDate(2026, 1, 31), 2},
        {QDate(2024, 2, 28), QDate(2023, 2, 28), 12},
        {QDate(2026, 3, 30), QDate(2026, 2, 28), 1 + 2.0 / 31},  // only one is a month end
        {QDate(2026, 3, 20), QDate(2026, 1, 10), 2 + 10.0 / 31},
        {QDate(2026, 3, 10), QDate(2026, 1, 20), 2 - 10.0 / 31},
        {QDate(2026, 3, 1), QDate(2026, 2, 28), 1 - 27.0 / 31},
        {QDate(2026, 1, 15), QDate(2026, 3, 15), -2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.later.toString(Qt::ISODate).toStdString() + " - " +
                     k.earlier.toString(Qt::ISODate).toStdString());
        // Fractions of 31 have no exact binary form, hence the small margin.
        EXPECT_NEAR(station::monthsBetween(k.later, k.earlier), k.expected, 1e-9);
    }
}

TEST(AgeOutOfRange, ToleranceWidensTheBandInclusivelyElseTheDocumentsBandMustBeChosen) {
    // Band 3 covers 24 to 36 months, so a tolerance of 2 accepts 22 to 38 with both ends included:
    // 22 and 38 pass, 21.5 and 38.1 do not.
    const station::AgeBand band{3, 24, 36};
    struct Case {
        double meses;
        // The band the document declares, used only when there is no tolerance. Then 50 months in
        // band 3 passes, 30 months in band 4 is out, and a document with no band is out as well.
        QVariant idIdade;
        bool useTolerance;
        double tolerancia;
        bool out;
    };
    const Case cases[] = {
        {21.5, 3, true, 2, true},
        {22, 3, true, 2, false},
        {38, 3, true, 2, false},
        {38.1, 3, true, 2, true},
        {24, 3, true, 0, false},
        {23.9, 3, true, 0, true},
        // Without tolerance only the band the document declares counts, not its months.
        {30, 4, false, 2, true},
        {50, 3, false, 2, false},
        {30, null(), false, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.meses << " months, band " << k.idIdade.toString().toStdString()
                     << ", tolerance " << k.useTolerance << " " << k.tolerancia);
        EXPECT_EQ(station::ageOutOfRange({k.meses, k.idIdade}, band, k.useTolerance, k.tolerancia),
                  k.out);
    }
}

// The arguments are the destination's first and last month, then the band's last month. Both
// limits are included: with 12 to 30, the values 12 and 30 pass and 31 misses.
TEST(ChronologyMissed, TheBandsLastMonthMustLieInTheDestinationsRange) {
    EXPECT_FALSE(station::chronologyMissed(12, 30, 12));
    EXPECT_FALSE(station::chronologyMissed(12, 30, 30));
    EXPECT_TRUE(station::chronologyMissed(12, 30, 31));
    EXPECT_TRUE(station::chronologyMissed(25, 30, 24));
}

class ClassificationRulesTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before anything is inserted.
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(
            "INSERT INTO ZELTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA) VALUES (7, 'MI'), "
            "(8, 'UE')");
        // The document reason was never given ATIVO; VELHO is no longer in use.
        exec(
            "INSERT INTO ZELTA_PEC.MOTIVO_DESCLASSIFICACAO (ID_MOTIVO_DESCLASSIFICACAO, SIGLA, "
            "ATIVO) VALUES (1, 'I#D.I.A.', NULL), (2, 'IDADE', 1), (3, 'VELHO', 0)");
        // The link to a reason is its SIGLA text, not its id. NENHUM has no row in the reasons
        // table, and IDADE has a rule whose DESCLASSIFICA was never filled in.
        exec(
            "INSERT INTO ZELTA_PEC.DESTINO_ABATE_MOTIVO (ID_DESTINO_ABATE_MOTIVO, "
            "ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO, DESCLASSIFICA) VALUES "
            "(1, 7, 'I#D.I.A.', 1), (2, 8, 'I#D.I.A.', 0), (3, 7, 'VELHO', 1), "
            "(4, 7, 'IDADE', NULL), (5, 8, 'NENHUM', 1)");
    }

    // Runs through the plant's owner and not through c(), the connection handed to the rules under
    // test.
    void exec(const char* sql) { plant().owner().exec(QString::fromUtf8(sql)); }

    // The record's history as "MOTIVO PONTO BANDA RESULTADO" lines, in key order.
    QStringList history(int idRegistro) {
        db::Query q(plant().owner());
        q.prepare(QStringLiteral(
            "SELECT MOTIVO_DESCLASSIFICACAO, PONTO_CONTROLE, BANDA, RESULTADO_CLASSIFICACAO "
            "FROM ZELTA_PEC.HISTORICO_ANOMALIA WHERE ID_REGISTRO_ABATE = :id "
            "ORDER BY ID_HISTORICO_ANOMALIA"));
        q.bind(QStringLiteral("id"), idRegistro);
        q.exec();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString());
        return out;
    }
};

// A reason whose ATIVO is NULL counts as active and only 0 retires it, so I#D.I.A. is found and
// VELHO is not. A NULL in DESCLASSIFICA still gives a rule, but one that does not disqualify. A
// reason missing from its table or a destination without rules gives nothing.
TEST_P(ClassificationRulesTest, DestinationRuleIsThatOfAnActiveReason) {
    struct Case {
        int destino;
        const char* motivo;
        bool found;
        bool desclassifica;
        const char* sigla;
    };
    const Case cases[] = {
        {7, "I#D.I.A.", true, true, "MI"}, {8, "I#D.I.A.", true, false, "UE"},
        {7, "IDADE", true, false, "MI"},   {7, "VELHO", false, false, ""},
        {8, "NENHUM", false, false, ""},   {9, "I#D.I.A.", false, false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.destino << " " << k.motivo);
        const auto rule = station::destinationRule(c(), k.destino, QLatin1String(k.motivo));
        // Checked first because the comparisons below dereference the rule.
        ASSERT_EQ(rule.has_value(), k.found);
        if (!rule)
            continue;
        EXPECT_EQ(rule->desclassifica, k.desclassifica);
        EXPECT_EQ(rule->motivo, QLatin1String(k.motivo));
        EXPECT_EQ(rule->siglaDestino, QLatin1String(k.sigla));
    }
}

TEST_P(ClassificationRulesTest, AnomalyHistoryOfARecord) {
    const QString dia = QLatin1String(station::kMotivoDia);
    // No band given is the whole carcass.
    station::insertAnomaly(c(), 1, "NE", dia, "", station::Band::orBoth(QString()));
    station::insertAnomaly(c(), 2, "NE", "IDADE", "FIN", station::Band::B);
    // The empty control point was stored as CAL and the empty band as AB.
    EXPECT_EQ(history(1), QStringList{"I#D.I.A. CAL AB NE"});
    // The reason passed in is the one left out of the search: record 1 has nothing but that
    // reason, while record 2 has IDADE.
    EXPECT_FALSE(station::hasOtherAnomalies(c(), 1, dia));
    EXPECT_TRUE(station::hasOtherAnomalies(c(), 2, dia));

    // Inserted twice, so that the single delete below must remove every row of that reason and not
    // just one.
    station::insertAnomaly(c(), 1, "NE", "IDADE", "FIN", station::Band::A);
    station::insertAnomaly(c(), 1, "NE", "IDADE", "FIN", station::Band::A);
    EXPECT_TRUE(station::hasOtherAnomalies(c(), 1, dia));

    station::deleteAnomalies(c(), 1, "IDADE");
    EXPECT_EQ(history(1), QStringList{"I#D.I.A. CAL AB NE"});
    EXPECT_FALSE(station::hasOtherAnomalies(c(), 1, dia));
    EXPECT_EQ(history(2), QStringList{"IDADE FIN B NE"}) << "another record's rows stay";
    // One row is left for each of the two records; counting distinct ids also shows that they do
    // not share a key.
    EXPECT_EQ(db::scalar(plant().owner(),
                         "SELECT COUNT(DISTINCT ID_HISTORICO_ANOMALIA) FROM "
                         "ZELTA_PEC.HISTORICO_ANOMALIA")
                  .toInt(),
              2);

    {
        // Leaves its scope without a commit, as a save that fails would; insertAnomaly must
        // therefore not commit by itself.
        db::Transaction save(c());
        station::insertAnomaly(c(), 3, "NE", dia, "FIN", station::Band::A);
    }
    EXPECT_TRUE(history(3).isEmpty()) << "the row belongs to the failed save's transaction";
}

TEST_P(ClassificationRulesTest, DocumentAgeIsCountedToTheGivenDay) {
    exec(
        "INSERT INTO ZELTA_PEC.DIA (ID_DIA, DATA_NASCIMENTO, ID_IDADE) VALUES "
        "(1, '2024-01-10 14:30:00', 3), (2, NULL, 4)");
    // From 10 January 2024 to 10 March 2026 is 26 months, and the ten days more add 10/31. The
    // 14:30 of the birth date must not count, or the fraction would be smaller.
    const auto one = station::documentAge(c(), 1, QDate(2026, 3, 20));
    ASSERT_TRUE(one);
    EXPECT_NEAR(one->idadeMeses, 26 + 10.0 / 31, 1e-9);
    EXPECT_EQ(one->idIdade.toLongLong(), 3);
    // Without a birth date the document proves no age.
    const auto two = station::documentAge(c(), 2, QDate(2026, 3, 20));
    ASSERT_TRUE(two);
    // The document is still returned, with 0 months and its declared band; only a document that
    // does not exist gives no result, as with id 3 below.
    EXPECT_EQ(two->idadeMeses, 0);
    EXPECT_EQ(two->idIdade.toLongLong(), 4);
    EXPECT_FALSE(station::documentAge(c(), 3, QDate(2026, 3, 20)));

    exec("INSERT INTO ZELTA_PEC.IDADE (ID_IDADE, MESES_INICIO, MESES_FIM) VALUES (3, 24, 36)");
    const auto band = station::ageBand(c(), 3);
    ASSERT_TRUE(band);
    EXPECT_EQ(band->idIdade.toLongLong(), 3);
    EXPECT_EQ(band->mesesInicio, 24);
    EXPECT_EQ(band->mesesFim, 36);
    // Band 4 is declared by a document above but has no row in IDADE, so there are no limits to
    // return.
    EXPECT_FALSE(station::ageBand(c(), 4));
}

TEST_P(ClassificationRulesTest, AgeIsAllowedByTheSpeciesGenderOrByAGenderWithoutBands) {
    // Oxen (gender 1) take bands 10 and 11; buffaloes (gender 2) list no band.
    exec(
        "INSERT INTO ZELTA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO, ID_GENERO) "
        "VALUES (1, 'BOI', 1, 1), (2, 'BUFALO', 1, 2)");
    exec("INSERT INTO ZELTA_PEC.GENERO_IDADE (ID_GENERO, ID_IDADE) VALUES (1, 10), (1, 11)");
    struct Case {
        QVariant especie, idade;
        bool allowed;
    };
    // A gender that lists bands allows only those, so 12 is refused for oxen, while an age of 0 or
    // null counts as not chosen and passes. A gender that lists none allows any age. Species 3
    // does not exist and is refused, but species 0 means none chosen and passes here because the
    // buffaloes' gender lists no band.
    const Case cases[] = {
        {1, 10, true}, {1, 11, true},     {1, 12, false}, {1, 0, true},  {1, null(), true},
        {2, 12, true}, {2, null(), true}, {3, 10, false}, {0, 12, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "species " << k.especie.toString().toStdString()
                                        << ", age " << k.idade.toString().toStdString());
        EXPECT_EQ(station::ageAllowedForGender(c(), k.especie, k.idade), k.allowed);
    }
    // Removes the only species whose gender lists no band, which is what let species 0 with age 12
    // through above.
    exec("DELETE FROM ZELTA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = 2");
    EXPECT_FALSE(station::ageAllowedForGender(c(), 0, 12))
        << "species 0 matches any species only through a gender without bands";
}

INSTANTIATE_ON_BOTH_BACKENDS(ClassificationRulesTest);

}  // namespace
