// The station's start-up and timers on a small plant, through a screen that only records.
#include "StationFixture.h"

#include "db/Query.h"

namespace {

TEST_P(StationTest, StartsUpWithEveryPanelTheCompanyUses) {
    // The company addresses chambers here; the workstation has a second printer.
    exec("UPDATE ZELTA_PEC.PARAMETROS SET UTILIZA_END_CLASS_FINAL = 1");
    exec(
        "UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_2 = 'LPT2', "
        "QTDE_IMPRESSORAS_ESTACAO = 2 WHERE ESTACAO = :estacao");
    // Carcass 59 was classified and weighed; 60, a bull for the home market, was classified
    // last, while the scale was stopped; 61 waits.
    const int touro = build->species(QStringLiteral("TOURO"));
    build->purchased(lot, touro);
    const int exportacao = build->typification(QStringLiteral("EXPORTACAO UNIAO EUROPEIA"));
    const int mercadoInterno = build->typification(QStringLiteral("MERCADO INTERNO"));
    build->weighing(classified(59, at(7, 0), {{"ID_TIPIFICACAO", exportacao}}));
    classified(60, at(7, 2), {{"ID_ESPECIE", touro}, {"ID_TIPIFICACAO", mercadoInterno}});
    carcass(61);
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
    // The last carcass was classified while the scale was stopped: the recent list has it.
    ASSERT_FALSE(view.recent.isEmpty());
    EXPECT_EQ(view.recent.first().sequencia, 60);
    EXPECT_TRUE(view.recent.first().banda.isB());
    EXPECT_EQ(station->parts().carcass.cracha, QStringLiteral("0060"));
    // The next carcass starts with the last one's classification.
    EXPECT_EQ(station->parts().dropDowns.choices().especies.key().toInt(), touro);
    EXPECT_EQ(view.text(StationControl::DestinationText), QStringLiteral("MERCADO INTERNO"));
    EXPECT_TRUE(view.timerOn(StationTimer::ListRefresh));
    EXPECT_FALSE(view.timerOn(StationTimer::Foreground));  // the company does not keep the focus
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
    carcass(61);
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
    // Carcass 200 was the last classified yesterday, for the Hilton quota. Today's carcass 12
    // still carries a classification that was taken back (CLASSIFICADO 0).
    const int hilton = build->typification(QStringLiteral("COTA HILTON"));
    const int china = build->typification(QStringLiteral("EXPORTACAO CHINA"));
    const QDateTime yesterday = at(15, 0).addDays(-1);
    classified(199, yesterday.addSecs(-60), {{"DATA_ABATE", yesterday.date().startOfDay()}});
    classified(200, yesterday,
               {{"DATA_ABATE", yesterday.date().startOfDay()}, {"ID_TIPIFICACAO", hilton}});
    classified(12, at(7, 0),
               {{"ID_TIPIFICACAO", china}, {"CLASSIFICADO", 0}, {"CLASSIFICADO_BANDA_B", 0}});
    start();
    EXPECT_EQ(station->parts().dropDowns.choices().destinos.key().toInt(), hilton);

    exec("UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO = 0");
    restart();
    EXPECT_FALSE(station->parts().dropDowns.choices().destinos.isOpen());
    EXPECT_FALSE(station->parts().dropDowns.choices().especies.isOpen());
}

TEST_P(StationTest, DifTerminalReadsItsLastBadgeOnlyFromDifClassifications) {
    exec("UPDATE ZELTA_PCP.PARAMETRO_BALANCA SET TERMINAL_DIF = 1 WHERE ESTACAO = :estacao");
    // Carcass 33 was classified at the final inspection; 60, classified later, elsewhere.
    classified(33, at(7, 0), {{"CLASSIFICADO_DIF", 1}});
    classified(60, at(8, 0));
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
    // Three classified carcasses not yet weighed: their halves are the recent list. 61 waits.
    for (int sequence : {50, 51, 52})
        classified(sequence, at(7, sequence - 50));
    carcass(61);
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
    settleLists();
    EXPECT_EQ(view.recent.at(0).sequencia, 61);
    EXPECT_EQ(view.recent.at(view.recentCurrent).sequencia, highlighted);
}

INSTANTIATE_ON_BOTH_BACKENDS(StationTest);

}  // namespace
