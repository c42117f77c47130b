// The weighing station on a small plant: what a badge read stores and prints, the questions
// about sequences out of order, which weighing a record takes, the labels' halves, the wait for
// F9, the keyboard reader's guard and the manual mode's login.
#include <QFile>

#include "WeighingFixture.h"
#include "weighing/WeighingQueries.h"

namespace {

const QString kNaoEncontrado = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");
const QString kSemPesagem = QStringLiteral("Não existe pesagem para relacionar o crachá! ");

class WeighingStationTest : public WeighingTest {};

TEST_P(WeighingStationTest, TheFirstCarcassOfTheDayTakesItsWeighingAndPrintsBothHalves) {
    const int interno = build->typification(QStringLiteral("MERCADO INTERNO"));
    carcass(1);
    // The scale chose the destination and the rail but left quality and conformation empty.
    const int w = weighed({{"ID_TIPIFICACAO_GADO", interno},
                           {"ID_ENDERECO_ALMOXARIFADO", 501},
                           {"ID_QUALIDADE_CARCACA", QVariant()},
                           {"ID_TIPIFICACAO_CARCACA", QVariant()}});
    startWeighing();
    read(QStringLiteral("0001"));

    EXPECT_TRUE(parts.asked.isEmpty()) << parts.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recordColumn("ID_CARCACA_PESAGEM", 1).toInt(), w);
    EXPECT_EQ(recordColumn("CLASSIFICADO", 1).toInt(), 1);
    EXPECT_EQ(recordColumn("IMPRIMIU", 1).toInt(), 1);
    EXPECT_EQ(recordColumn("ULTIMO_PONTO_ATUALIZADO", 1).toString(), QStringLiteral("FIN"));
    EXPECT_EQ(recordColumn("ID_TIPIFICACAO", 1).toInt(), interno);
    EXPECT_EQ(recordColumn("ID_ENDERECO_ALMOXARIFADO", 1).toInt(), 501);
    // An empty quality is a number, 0; an empty conformation stays empty.
    EXPECT_FALSE(recordColumn("ID_QUALIDADE", 1).isNull());
    EXPECT_EQ(recordColumn("ID_QUALIDADE", 1).toInt(), 0);
    EXPECT_TRUE(recordColumn("ID_TIPIFICACAO_CARCACA", 1).isNull());
    // The database stamps the classification and gives the badge its sequence.
    EXPECT_FALSE(recordColumn("DATA_CLASSIFICACAO", 1).isNull());
    EXPECT_EQ(recordColumn("CRACHA", 1).toString(), QStringLiteral("0001/1"));

    // A badge of four characters names no half: both halves' labels, on the one printer.
    const QString printed = labels();
    EXPECT_TRUE(printed.contains(QStringLiteral("BANDA A"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("BANDA B"))) << printed.toStdString();
    EXPECT_EQ(view.text(StationControl::BadgeField), QString());
    EXPECT_EQ(view.focusedControl, StationControl::BadgeField);
    EXPECT_EQ(view.text(StationControl::LotNumber), QStringLiteral("77"));
    EXPECT_EQ(view.text(StationControl::SlaughterSequence), QStringLiteral("1"));
    ASSERT_EQ(parts.classified.size(), 1);
    EXPECT_EQ(parts.classified.at(0).sequencia, 1);
    EXPECT_EQ(parts.classified.at(0).lote, QStringLiteral("77"));
    EXPECT_EQ(parts.classified.at(0).usuario, QString::fromLatin1(kTestUser));

    // The same badge again finds nothing: the carcass is classified.
    read(QStringLiteral("0001"));
    EXPECT_EQ(messageTexts(), QStringList{kNaoEncontrado});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_CARCACA_PESAGEM IS "
                    "NOT NULL"),
              1);
}

TEST_P(WeighingStationTest, ASequenceOutOfOrderIsAskedAboutAndNoStoresNothing) {
    carcass(3);
    weighed();
    startWeighing();

    parts.answers = {false};
    read(QStringLiteral("0003"));
    ASSERT_EQ(parts.asked,
              QStringList{QStringLiteral(
                  "Existe sequência anterior a 3 não impressa.\rDeseja realmente continuar?")});
    EXPECT_TRUE(recordColumn("CLASSIFICADO", 3).isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_CARCACA_PESAGEM IS "
                    "NOT NULL"),
              0);
    EXPECT_EQ(view.text(StationControl::BadgeField), QString());
    EXPECT_TRUE(labels().isEmpty());

    parts.answers = {true};
    read(QStringLiteral("0003"));
    EXPECT_EQ(parts.asked.size(), 2);
    EXPECT_EQ(recordColumn("CLASSIFICADO", 3).toInt(), 1);
    EXPECT_FALSE(labels().isEmpty());

    // Sequence 2 arrives late: 3 was printed after it.
    carcass(2);
    weighed();
    parts.answers = {true};
    read(QStringLiteral("0002"));
    EXPECT_EQ(parts.asked.last(),
              QStringLiteral("Existe a sequência 3 posterior já impressa.\rDeseja realmente "
                             "continuar?"));
    EXPECT_EQ(recordColumn("CLASSIFICADO", 2).toInt(), 1);
}

TEST_P(WeighingStationTest, WeighingsAreTakenOldestFirstAndNeverTwice) {
    // Weighing 10 belongs to carcass 9, classified earlier; 11 is of another kind of scale (a
    // final inspection scale), 12 and 13 wait.
    build->workstation(QStringLiteral("BALANCA-DIF"), {{"TERMINAL_DIF", 1}});
    classified(9, at(7, 0), {{"IMPRIMIU", 1}});
    exec("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = 10 WHERE SEQUENCIA_ABATE = 9");
    weighed({{"ID_CARCACA_PESAGEM", 10}});
    weighed({{"ID_CARCACA_PESAGEM", 11}, {"NOME_TERMINAL", "BALANCA-DIF"}});
    weighed({{"ID_CARCACA_PESAGEM", 12}});
    weighed({{"ID_CARCACA_PESAGEM", 13}});
    carcass(10);
    carcass(11);
    carcass(12);
    startWeighing();

    read(QStringLiteral("0010"));
    read(QStringLiteral("0011"));
    EXPECT_TRUE(parts.asked.isEmpty());
    EXPECT_EQ(recordColumn("ID_CARCACA_PESAGEM", 10).toInt(), 12);
    EXPECT_EQ(recordColumn("ID_CARCACA_PESAGEM", 11).toInt(), 13);
    EXPECT_EQ(recordColumn("ID_CARCACA_PESAGEM", 9).toInt(), 10);

    // Nothing left for the third: it stays unclassified, and in hand for a later F9.
    read(QStringLiteral("0012"));
    EXPECT_EQ(messageTexts(), QStringList{kSemPesagem});
    EXPECT_TRUE(recordColumn("CLASSIFICADO", 12).isNull());
    EXPECT_TRUE(recordColumn("IMPRIMIU", 12).isNull());
    EXPECT_TRUE(weighingStation->identification().inHand().has_value());
    EXPECT_EQ(view.text(StationControl::BadgeField), QStringLiteral("0012"));
    weighed({{"ID_CARCACA_PESAGEM", 14}});
    pressF9();
    EXPECT_EQ(recordColumn("ID_CARCACA_PESAGEM", 12).toInt(), 14);
}

// "Carcaças Classificadas": the day's classified records that hold a weighing, newest sequence
// first. A record not linked, linked to a weighing no longer there, not classified, of another
// day or of another company's purchase is left out.
TEST_P(WeighingStationTest, TheClassifiedListHoldsTheDaysClassifiedRecordsWithTheirWeighing) {
    weighed({{"ID_CARCACA_PESAGEM", 20}, {"PESO1", 101.5}, {"PESO2", 99}});
    weighed({{"ID_CARCACA_PESAGEM", 21}, {"PESO1", 120}, {"PESO2", QVariant()}});
    weighed({{"ID_CARCACA_PESAGEM", 22}, {"PESO1", 90}, {"PESO2", 90}});
    classified(5, at(7, 0), {{"ID_CARCACA_PESAGEM", 20}});
    classified(6, at(7, 5), {{"ID_CARCACA_PESAGEM", 21}});
    classified(7, at(7, 10));                                // not linked
    classified(8, at(7, 15), {{"ID_CARCACA_PESAGEM", 99}});  // its weighing is gone
    carcass(9, {{"ID_CARCACA_PESAGEM", 22}});                // linked, not classified
    classified(4, at(6, 55), {{"ID_CARCACA_PESAGEM", 22}, {"DATA_ABATE", kToday.addDays(-1)}});
    const int outraEmpresa = build->lot({{"CODIGO_EMPRESA", PlantBuilder::kCompany + 1}});
    classified(10, at(7, 20), {{"ID_CARCACA_PESAGEM", 22}, {"ID_LOTE_ABATE", outraEmpresa}});

    const QList<weighing::WeighedCarcass> rows =
        weighing::classifiedCarcasses(c(), kToday, PlantBuilder::kCompany);
    const QList<weighing::WeighedCarcass> expected = {
        {6, QStringLiteral("77"), QStringLiteral("07:05:00"), QString::fromLatin1(kTestUser), 120},
        {5, QStringLiteral("77"), QStringLiteral("07:00:00"), QString::fromLatin1(kTestUser),
         200.5}};
    EXPECT_EQ(rows, expected);
}

TEST_P(WeighingStationTest, ASpeciesWeighedWholeNeedsOnlyItsFirstWeight) {
    const int inteira =
        build->species(QStringLiteral("VACA INTEIRA"), QStringLiteral("F"), {{"PESAGEM", "U"}});
    const struct {
        int sequence;
        int especie;
        bool links;
    } casos[] = {{1, inteira, true}, {2, boi, false}};
    startWeighing();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sequence);
        carcass(c.sequence);
        // Only the first half is on the scale yet.
        const int w = weighed({{"ID_ESPECIE_GADO", c.especie}, {"PESO2", 0}});
        view.messages.clear();
        read(QStringLiteral("%1").arg(c.sequence, 4, 10, QLatin1Char('0')));
        if (c.links) {
            EXPECT_EQ(recordColumn("ID_CARCACA_PESAGEM", c.sequence).toInt(), w);
        } else {
            EXPECT_TRUE(recordColumn("ID_CARCACA_PESAGEM", c.sequence).isNull());
            EXPECT_EQ(messageTexts(), QStringList{kSemPesagem});
        }
    }
}

TEST_P(WeighingStationTest, ABadgeOfThirteenCharactersPrintsItsHalfOnly) {
    const QString cracha =
        QStringLiteral("0001") + kToday.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("B");
    carcass(1, {{"CRACHA", cracha}});
    weighed();
    startWeighing();
    read(cracha);
    const QString printed = labels();
    EXPECT_TRUE(printed.contains(QStringLiteral("BANDA B"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("BANDA A"))) << printed.toStdString();
    EXPECT_EQ(weighingStation->carcass().cracha, cracha + QStringLiteral("/1"));
}

TEST_P(WeighingStationTest, WithoutAutomaticPrintingTheCarcassWaitsForF9) {
    carcass(1);
    const int w = weighed();
    startWeighing();
    view.setChecked(StationControl::AutoPrintBox, false);
    read(QStringLiteral("0001"));
    EXPECT_TRUE(weighingStation->identification().inHand().has_value());
    EXPECT_TRUE(recordColumn("CLASSIFICADO", 1).isNull());
    EXPECT_TRUE(labels().isEmpty());
    pressF9();
    EXPECT_EQ(recordColumn("ID_CARCACA_PESAGEM", 1).toInt(), w);
    EXPECT_FALSE(labels().isEmpty());
    EXPECT_FALSE(weighingStation->identification().inHand().has_value());
}

TEST_P(WeighingStationTest, OccurrencesNotedBeforeTheReadAreStoredWithIt) {
    build->occurrence(QStringLiteral("01"), QStringLiteral("HEMATOMA"));
    carcass(1);
    weighed();
    startWeighing();
    // The reader's band and occurrence codes, as a keyboard reader types them.
    weighingStation->occurrences().chooseBand(QStringLiteral("B"));
    weighingStation->occurrences().byCode(QStringLiteral("01"));
    ASSERT_EQ(view.occurrences.size(), 1);
    read(QStringLiteral("0001"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE_OCORRENCIA WHERE "
                    "ID_REGISTRO_ABATE = 1 AND BANDA = 'B'"),
              1);
    EXPECT_TRUE(view.occurrences.isEmpty());
}

TEST_P(WeighingStationTest, AKeyboardReaderHasItsGuardTimeForTheBadge) {
    exec("UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = 'L' WHERE ESTACAO = :estacao");
    carcass(1);
    weighed();
    startWeighing();
    // The first character starts the guard; when it fires before Enter, the field is cleared.
    view.setText(StationControl::BadgeField, QStringLiteral("00"));
    EXPECT_TRUE(weighingStation->badgeCharacter(QLatin1Char('0')).has_value());
    EXPECT_TRUE(view.isTimerActive(StationTimer::BadgeGuard));
    weighingStation->timerFired(StationTimer::BadgeGuard);
    EXPECT_EQ(view.text(StationControl::BadgeField), QString());
    EXPECT_FALSE(view.isTimerActive(StationTimer::BadgeGuard));
    // In time, the badge and its Enter find the carcass.
    view.setText(StationControl::BadgeField, QStringLiteral("0001"));
    weighingStation->badgeEnter();
    EXPECT_EQ(recordColumn("CLASSIFICADO", 1).toInt(), 1);
}

TEST_P(WeighingStationTest, TypingBadgesNeedsALoginWithThePermission) {
    build->employee(QStringLiteral("SEMDIGITO"), 0);
    build->employee(QStringLiteral("DIGITA"), 1);
    startWeighing();
    StationKey f2;
    f2.key = Qt::Key_F2;

    view.loginAnswer = QStringLiteral("SEMDIGITO");
    weighingStation->keyPressed(f2);
    EXPECT_FALSE(view.isChecked(StationControl::ManualBox));
    ASSERT_FALSE(view.messages.empty());
    EXPECT_TRUE(view.messages.back().text.contains(
        QStringLiteral("Usuário sem permissão para digitação manual de Crachá!")));

    view.loginAnswer = QStringLiteral("DIGITA");
    weighingStation->keyPressed(f2);
    EXPECT_TRUE(view.isChecked(StationControl::ManualBox));
    EXPECT_TRUE(view.badgeStyle.white);
    EXPECT_FALSE(view.badgeStyle.readOnly);

    // A typed badge is saved and the manual mode ends with it.
    carcass(1);
    weighed();
    view.setText(StationControl::BadgeField, QStringLiteral("0001"));
    weighingStation->badgeEnter();
    EXPECT_EQ(recordColumn("CLASSIFICADO", 1).toInt(), 1);
    EXPECT_FALSE(view.isChecked(StationControl::ManualBox));
}

INSTANTIATE_ON_BOTH_BACKENDS(WeighingStationTest);

}  // namespace
