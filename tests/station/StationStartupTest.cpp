// The station's logic on the demo plant: start-up, identification and commands, through a
// screen that only records.
#include "StationFixture.h"

#include "db/Query.h"

namespace {

TEST_P(StationTest, StartsUpOnTheDemoPlant) {
    exec("UPDATE ZELTA_PEC.PARAMETROS SET UTILIZA_END_CLASS_FINAL = 1");
    start();
    // Addressing, the age panel and the per-lot lists all on.
    EXPECT_EQ(view.layout, (StationLayout{true, true, true, true, true}));
    EXPECT_TRUE(view.isVisible(StationControl::AgePanel));
    EXPECT_TRUE(view.isVisible(StationControl::AddressText));
    EXPECT_TRUE(view.isVisible(StationControl::OccurrencePanel));
    EXPECT_TRUE(view.isVisible(StationControl::ReversalButton));
    EXPECT_TRUE(view.isVisible(StationControl::ListPanel));
    EXPECT_FALSE(view.classified.isEmpty() && view.toClassify.isEmpty());
    EXPECT_EQ(view.text(StationControl::LastSequence), QStringLiteral("60"));
    // The last carcasses were classified while the scale was stopped: the recent list has them.
    ASSERT_FALSE(view.recent.isEmpty());
    EXPECT_EQ(view.recent.first().sequencia, 60);
    EXPECT_TRUE(view.recent.first().banda.isB());
    EXPECT_EQ(station->parts().carcass.cracha, QStringLiteral("0060"));
    // The next carcass starts with the last one's classification.
    const QVariant especie = scalar(
        "SELECT ID_ESPECIE FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
        "SEQUENCIA_ABATE = 60 AND DATA_ABATE = :dia");
    EXPECT_EQ(station->parts().dropDowns.choices().especies.key().toInt(), especie.toInt());
    EXPECT_FALSE(view.text(StationControl::DestinationText).isEmpty());
    EXPECT_TRUE(view.timerOn(StationTimer::ListRefresh));
    EXPECT_FALSE(view.timerOn(StationTimer::Foreground));  // the demo does not keep the focus
    EXPECT_TRUE(view.isEnabled(StationControl::QualityList));
    EXPECT_EQ(view.text(StationControl::PrinterCaption), QStringLiteral("Impressora"));
    EXPECT_TRUE(view.isVisible(StationControl::SecondPrinter));
    EXPECT_EQ(view.text(StationControl::SlaughterDate),
              kToday.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(view.messages.empty()) << view.lastMessage().toStdString();
    EXPECT_FALSE(view.dif);
    EXPECT_EQ(view.hint, QStringLiteral("Estação de Trabalho: ") + kStation);
}

TEST_P(StationTest, ATerminalWithoutASerialPortStartsWithTheBadgeFieldFocused) {
    // Its first Enter anywhere else (a keyboard reader's) would press "&Sair".
    exec(
        "UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET TERMINAL_SEM_PORTA_SERIAL = 1 WHERE ESTACAO = "
        ":estacao");
    start();
    EXPECT_EQ(view.focused(), StationControl::BadgeField);
    EXPECT_EQ(view.text(StationControl::BadgeField),
              QStringLiteral("Terminal sem porta Serial. Permitido apenas Leitura Manual."));
}

TEST_P(StationTest, CompanyWithoutLabelLayoutReadsEverySwitchAsOff) {
    exec("UPDATE ZELTA_PEC.PARAMETROS SET LAYOUT_ETIQUETA_CLASSIFICACAO = NULL");
    exec("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = NULL");
    start(Saves::Stored);
    EXPECT_FALSE(station->parts().context.parametros.found);
    // The operator learns what is missing, at start-up and at each badge.
    const QString missing = QStringLiteral(
        "Atenção! Parâmetros da classificação final não localizados para a empresa 1: informe o "
        "layout de etiqueta da classificação nos parâmetros da empresa! ");
    EXPECT_EQ(view.lastMessage(), missing);
    view.messages.clear();
    view.setChecked(StationControl::AutoPrintBox, true);
    view.focus(StationControl::BadgeField);
    station->serialPacket(QStringLiteral("0061") + kToday.toString(QStringLiteral("ddMMyyyy")) +
                          QStringLiteral("A"));
    EXPECT_EQ(view.lastMessage(), missing);
    EXPECT_EQ(view.text(StationControl::BadgeField), QString());
    EXPECT_EQ(view.layout, (StationLayout{false, false, false, true, false}));
    EXPECT_FALSE(view.isVisible(StationControl::AgePanel));
    EXPECT_FALSE(view.isVisible(StationControl::AddressText));
    EXPECT_FALSE(view.isVisible(StationControl::OccurrencePanel));
    EXPECT_FALSE(view.isVisible(StationControl::ListPanel));
    EXPECT_TRUE(view.isVisible(StationControl::ReversalButton));
    EXPECT_TRUE(view.isEnabled(StationControl::QualityList));
    // Empty counts as 1 for keeping the focus and for asking a login.
    EXPECT_TRUE(view.timerOn(StationTimer::Foreground));
    EXPECT_EQ(station->parts().context.solicitaSenhaClassFinal, 1);
}

TEST_P(StationTest, DefaultsComeFromYesterdayWhenNothingWasClassifiedToday) {
    // Carcass 60 was the last classified yesterday; nothing is classified today.
    exec(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET DATA_ABATE = :ontem, ID_TIPIFICACAO = 4 "
        "WHERE SEQUENCIA_ABATE = 60 AND DATA_ABATE = :dia");
    exec("UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO = 0 WHERE DATA_ABATE = :dia");
    start();
    EXPECT_EQ(station->parts().dropDowns.choices().destinos.key().toInt(), 4);

    exec("UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO = 0");
    restart();
    EXPECT_FALSE(station->parts().dropDowns.choices().destinos.isOpen());
    EXPECT_FALSE(station->parts().dropDowns.choices().especies.isOpen());
}

TEST_P(StationTest, DifTerminalReadsItsLastBadgeOnlyFromDifClassifications) {
    exec("UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET TERMINAL_DIF = 1 WHERE ESTACAO = :estacao");
    exec(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO_DIF = 1 "
        "WHERE SEQUENCIA_ABATE = 33 AND DATA_ABATE = :dia");
    start();
    EXPECT_TRUE(view.dif);
    EXPECT_EQ(station->parts().carcass.cracha, QStringLiteral("0033"));
    EXPECT_EQ(view.text(StationControl::LastSequence), QStringLiteral("33"));
}

TEST_P(StationTest, StartUpErrorsReachTheOperator) {
    exec("UPDATE ZELTA.CONFIG_ZELTA SET TIPO_SEQUENCIA_ABATE = NULL");
    start();
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages.front().kind, QStringLiteral("large"));
    EXPECT_EQ(view.messages.front().fontSize, 12);
    EXPECT_EQ(view.messages.front().text,
              QStringLiteral("Atenção! Parâmetro \"Tipo Sequência Abate\" não informado nas "
                             "configurações globais do sistema"));
    EXPECT_FALSE(view.timerOn(StationTimer::ListRefresh));
}

TEST_P(StationTest, WorkstationWithoutPrinterRowIsToldAndStartUpGoesOn) {
    exec("DELETE FROM ZELTA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = :estacao");
    start();
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages.front().text,
              QStringLiteral("Estação de trabalho não cadastrada. ") + kStation);
    EXPECT_TRUE(view.timerOn(StationTimer::ListRefresh));
    EXPECT_FALSE(view.isVisible(StationControl::SecondPrinter));
}

TEST_P(StationTest, MissingFirstPrinterPortIsAskedAndStored) {
    exec(
        "UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = NULL, "
        "PORTA_IMPRESSORA_2 = NULL, QTDE_IMPRESSORAS_ESTACAO = NULL WHERE ESTACAO = :estacao");
    view.portAnswer = QStringLiteral("LPT2");
    start();
    EXPECT_EQ(view.portPrompts,
              QStringList{QStringLiteral("Selecione a porta da Impressora                 ")});
    EXPECT_EQ(scalar("SELECT PORTA_IMPRESSORA_1 FROM ZELTA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = "
                     ":estacao")
                  .toString(),
              QStringLiteral("LPT2"));
    EXPECT_EQ(scalar("SELECT QTDE_IMPRESSORAS_ESTACAO FROM ZELTA_PCP.PARAMETRO_BALANCA WHERE "
                     "ESTACAO = :estacao")
                  .toInt(),
              1);
    EXPECT_FALSE(view.isVisible(StationControl::SecondPrinter));
}

TEST_P(StationTest, TimersDoTheirWork) {
    // Three classified carcasses not yet weighed: their halves are the recent list.
    exec(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = NULL, "
        "DATA_CLASSIFICACAO = :cedo, DATA_CLASS_BANDA_B = :cedo "
        "WHERE SEQUENCIA_ABATE IN (50, 51, 52) AND DATA_ABATE = :dia");
    start();
    // Auto-closing messages close by themselves; MostraMensagem always waits.
    station->parts().messages.temporary(QStringLiteral("x"));
    EXPECT_TRUE(view.messages.back().autoClosing);
    station->timerFired(StationTimer::AutoClose);
    EXPECT_EQ(view.formClosed, 1);
    EXPECT_FALSE(view.timerOn(StationTimer::AutoClose));
    view.startTimer(StationTimer::AutoClose);
    station->parts().messages.show(QStringLiteral("y"), 18);
    EXPECT_FALSE(view.messages.back().autoClosing);

    view.modal = true;
    station->timerFired(StationTimer::Foreground);
    EXPECT_EQ(view.fronted, 0);
    view.modal = false;
    station->timerFired(StationTimer::Foreground);
    EXPECT_EQ(view.fronted, 1);

    // The recent list keeps the operator's highlight when a new carcass arrives on top.
    ASSERT_GT(view.recent.size(), 2);
    view.recentCurrent = 2;
    const int highlighted = view.recent.at(2).sequencia;
    exec(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO = 1, DATA_CLASSIFICACAO = :agora "
        "WHERE SEQUENCIA_ABATE = 61 AND DATA_ABATE = :dia");
    station->timerFired(StationTimer::ListRefresh);
    EXPECT_EQ(view.recent.at(0).sequencia, 61);
    EXPECT_EQ(view.recent.at(view.recentCurrent).sequencia, highlighted);
}

INSTANTIATE_ON_BOTH_BACKENDS(StationTest);

}  // namespace
