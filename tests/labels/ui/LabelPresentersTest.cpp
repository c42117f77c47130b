// What the label dialogs decide, without a window: the blank-label layout check, the second
// copy's lookup and date check, and the printer port choice.
#include <gtest/gtest.h>

#include <vector>

#include "RecordingCaller.h"
#include "SessionPlantTest.h"
#include "db/Database.h"
#include "station/LayoutChoice.h"
#include "station/PortChoice.h"
#include "station/SecondCopy.h"
#include "station/SecondCopyBadge.h"
#include "station/SecondCopyCaller.h"

namespace {

// The typed badges below spell this day as 15122026 right after their first four digits, as in
// "004215122026A", so moving this date means rewriting those badges and the 14/12/2026 message
// with them.
const QDate kDia(2026, 12, 15);

// Rows are written through the plant's owner connection, while the presenters under test read them
// through the session connection c(), so the tests also need the seeded rows to be visible across
// connections.
class LabelPresentersTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        // A skip or a fatal failure in the base set-up returns only from that function, so it is
        // tested again here before plant() is touched.
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The cases depend on rows being absent as much as present: a leftover layout 99, or
        // another record for badge 0045, would turn an expected refusal into a success.
        for (const char* table : {"ZELTA_VEN.LAYOUT_EXP_CAMPO", "ZELTA_VEN.LAYOUT_EXP_REGISTRO",
                                  "ZELTA_VEN.LAYOUT_EXP", "ZELTA_PEC.REGISTRO_ABATE"})
            owner().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // One layout for each reading of ATIVO: 1 is active, 0 is inactive, and 22 holds a null.
        // Number 99 is left out on purpose, as the layout that does not exist.
        addLayout(20, QStringLiteral("CARCACA 100X80"), 1);
        addLayout(21, QStringLiteral("CARCACA ANTIGA"), 0);
        addLayout(22, QStringLiteral("SEM FLAG"), QVariant());
        // The carcass of the day, and near misses: not classified, another company, another
        // day.
        addRecord(1, QStringLiteral("0042/11"), 1, kDia, 1);
        // Each near miss has a badge number of its own, so typing 0043, 0045 or 0046 can reach one
        // row at most, and the failed lookup is explained by the single column in which that row
        // differs.
        addRecord(2, QStringLiteral("0043/12"), 1, kDia, 0);
        addRecord(4, QStringLiteral("0045/14"), 2, kDia, 1);
        // This carcass belongs to 14/12/2026, the date its badge is typed with later, so the label
        // agrees with the row and the row still must not be found for kDia.
        addRecord(5, QStringLiteral("0046/15"), 1, kDia.addDays(-1), 1);
    }

    db::Database& owner() { return plant().owner(); }

    // The flag is a QVariant so that a caller can pass QVariant() for a null. Such a value has no
    // type, so it is swapped for a null of type int before binding, which keeps the parameter's
    // type the same for all three layouts.
    void addLayout(int id, const QString& descricao, const QVariant& ativo) {
        owner().exec(QStringLiteral("INSERT INTO ZELTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, "
                                    "ATIVO) VALUES (:id, :descricao, :ativo)"),
                     {{QStringLiteral("id"), id},
                      {QStringLiteral("descricao"), descricao},
                      {QStringLiteral("ativo"),
                       ativo.isNull() ? QVariant(QMetaType::fromType<int>()) : ativo}});
    }

    // The day is bound as a date and time at the start of that day, not as a bare date. CRACHA
    // holds the form "0042/11", of which a person types only the part before the slash.
    void addRecord(int id, const QString& cracha, int empresa, const QDate& dia, int classificado) {
        owner().exec(QStringLiteral("INSERT INTO ZELTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, "
                                    "CODIGO_EMPRESA, DATA_ABATE, CRACHA, CLASSIFICADO) "
                                    "VALUES (:id, :empresa, :dia, :cracha, :classificado)"),
                     {{QStringLiteral("id"), id},
                      {QStringLiteral("empresa"), empresa},
                      {QStringLiteral("dia"), dia.startOfDay()},
                      {QStringLiteral("cracha"), cracha},
                      {QStringLiteral("classificado"), classificado}});
    }
};

TEST_P(LabelPresentersTest, TheLayoutNumberIsAcceptedOnlyWhenActive) {
    struct Case {
        qint64 number;
        bool accepted;
        const char* description;
        // Compared character by character, so the trailing space in the two "inativo" texts is
        // part of what is expected.
        const char* refusal;
    };
    // 0 has no row, yet it is accepted with "-" for a description, so it must not be treated like
    // the missing 99. A refused layout shows "-" as well: 21 exists as CARCACA ANTIGA, but that
    // name is not given out.
    const std::vector<Case> cases = {
        {0, true, "-", ""},
        {20, true, "CARCACA 100X80", ""},
        {99, false, "-", "Layout (99) inexistente! Por favor, verifique!"},
        {21, false, "-", "O Layout (21) encontra-se inativo! Por favor, verifique! "},
        // An empty flag reads as inactive.
        {22, false, "-", "O Layout (22) encontra-se inativo! Por favor, verifique! "},
    };
    // One object answers all the cases in turn, so a description or refusal kept from one number
    // would show up in the next answer.
    const LayoutChoice choice(c());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        const LayoutChoice::Answer answer = choice.check(k.number);
        EXPECT_EQ(answer.accepted, k.accepted);
        EXPECT_EQ(answer.description, QString::fromUtf8(k.description));
        EXPECT_EQ(answer.refusal, QString::fromUtf8(k.refusal));
        // The number check reports through refusal alone; warning is what confirm uses for a
        // missing port.
        EXPECT_TRUE(answer.warning.isEmpty());
    }
}

// In the calls to confirm, the second argument says whether ports are offered and the third
// whether one has been chosen. A missing port comes back in warning and a bad layout in refusal,
// so a dialog can tell which of the two to put right.
TEST_P(LabelPresentersTest, ConfirmingNeedsAPortWhenPortsAreOfferedThenAGoodLayout) {
    const LayoutChoice choice(c());
    const QString noPort =
        QStringLiteral("É necessário informar a porta onde será realizada a impressão.");
    // The port is asked first, whatever the layout.
    for (qint64 number : {20, 99}) {
        // 99 would be refused as nonexistent if the layout were looked at first. An empty refusal
        // together with the port text shows that the port check ends the matter.
        const LayoutChoice::Answer answer = choice.confirm(number, true, false);
        EXPECT_FALSE(answer.accepted);
        EXPECT_EQ(answer.warning, noPort);
        EXPECT_TRUE(answer.refusal.isEmpty());
    }
    EXPECT_TRUE(choice.confirm(20, true, true).accepted);
    // With no ports offered, the missing choice is no obstacle and the active layout decides
    // alone.
    EXPECT_TRUE(choice.confirm(20, false, false).accepted);
    // The port is settled here, so the answer comes from the layout check: 21 is inactive, which
    // fills refusal and leaves warning empty.
    const LayoutChoice::Answer inactive = choice.confirm(21, true, true);
    EXPECT_FALSE(inactive.accepted);
    EXPECT_TRUE(inactive.warning.isEmpty());
    EXPECT_FALSE(inactive.refusal.isEmpty());
}

// Each case runs one typed badge through the lookup, the date check and the print request, then
// compares the outcome, the message and what the caller was asked to print.
TEST_P(LabelPresentersTest, SecondCopyPrintsTheClassifiedCarcassOfTheDay) {
    using Outcome = SecondCopy::Outcome;
    struct Case {
        const char* caller;
        const char* typed;
        // Handed on to the caller as given; an empty port leaves nothing between the two bars, as
        // in "0042/11||A".
        const char* port;
        Outcome outcome;
        const char* message;
        const char* call;  // SegundaVia's arguments, "|"-separated; null when not called
    };
    // The caller's name decides how a badge is read. The same "004214122026A" is a wrong date
    // under the first name and prints both halves under the second.
    const char* const fin = kCallerClassificacaoFinal;
    const char* const pes = kCallerClassificacaoFinalPesagem;
    // "004215122026A" splits into badge 0042, label date 15/12/2026 and half A; the lookup turns
    // 0042 into "0042/11". Outer spaces are dropped, a missing letter means both halves, and blank
    // input is ignored without a message. 32132026 would be day 32 of month 13, hence an invalid
    // date and not a wrong one. "004614122026A" carries a date other than kDia too, yet gives
    // NotFound, so a missing carcass is reported ahead of a wrong date.
    const std::vector<Case> cases = {
        {fin, "  ", "", Outcome::Ignored, "", nullptr},
        {fin, "004215122026A", "", Outcome::Printed, "", "0042/11||A"},
        {fin, " 004215122026B ", "COM2", Outcome::Printed, "", "0042/11|COM2|B"},
        {fin, "004215122026", "", Outcome::Printed, "", "0042/11||AB"},
        {fin, "004214122026A", "", Outcome::WrongDate, "Data Etiqueta Inválida :14/12/2026",
         nullptr},
        {fin, "004232132026A", "", Outcome::InvalidDate, "Data inválida", nullptr},
        // Not classified, another company, another day.
        {fin, "004315122026A", "", Outcome::NotFound, "Cracha não encontrado!", nullptr},
        {fin, "004515122026A", "", Outcome::NotFound, "Cracha não encontrado!", nullptr},
        {fin, "004614122026A", "", Outcome::NotFound, "Cracha não encontrado!", nullptr},
        // The weighing station's badges carry no label date and no half: both halves print.
        {pes, "0042", "LPT1", Outcome::Printed, "", "0042/11|LPT1|AB"},
        {pes, "004214122026A", "", Outcome::Printed, "", "0042/11||AB"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.caller) + " " + k.typed);
        // A new recorder for each case keeps earlier prints out of the list compared below.
        RecordingCaller caller(k.caller, kDia);
        const SecondCopy::Answer answer =
            SecondCopy(c(), caller)
                .print(QString::fromLatin1(k.typed), QString::fromLatin1(k.port));
        EXPECT_EQ(answer.outcome, k.outcome);
        EXPECT_EQ(answer.message, QString::fromUtf8(k.message));
        // Comparing the whole list catches a second print as well as a wrong one, and a null call
        // demands an empty list: a refused badge must not reach the printer.
        EXPECT_EQ(caller.calls, k.call ? QStringList{QString::fromUtf8(k.call)} : QStringList{});
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(LabelPresentersTest);

// The steps share one object and their order matters, since several of them check what an earlier
// selection left behind.
TEST(PortChoice, EveryPrinterOrOnePortFromTheList) {
    PortChoice choice;
    choice.setPorts({QStringLiteral("LPT1"), QStringLiteral("COM2")});
    EXPECT_TRUE(choice.all());
    EXPECT_EQ(choice.index(), -1);
    EXPECT_EQ(choice.port(), QString());
    choice.select(1);  // no single port while every printer is chosen
    EXPECT_EQ(choice.port(), QString());

    // The select(1) made while every printer was chosen left no trace: the single choice starts at
    // the first entry, LPT1, and not at COM2.
    choice.chooseOne();
    EXPECT_EQ(choice.port(), QStringLiteral("LPT1"));
    choice.select(1);
    EXPECT_EQ(choice.port(), QStringLiteral("COM2"));
    // 5 is past the end of a two-entry list. The selection is cleared to -1, where keeping COM2
    // would print on a port that was not picked.
    choice.select(5);
    EXPECT_EQ(choice.index(), -1);
    EXPECT_EQ(choice.port(), QString());

    choice.select(1);
    choice.chooseAll();
    EXPECT_EQ(choice.port(), QString());
    // Back to a single port first, so that the reset done by setPorts is a visible change.
    choice.chooseOne();
    choice.setPorts({QStringLiteral("LPT2")});  // new choices start from every printer
    EXPECT_TRUE(choice.all());

    // Without a list there is no first entry to start from, so asking for a single port must leave
    // index -1 and an empty port.
    PortChoice none;
    none.chooseOne();
    EXPECT_EQ(none.index(), -1);
    EXPECT_EQ(none.port(), QString());
}

// acceptBadgeInput rewrites its argument as well as judging it. "12c" comes back as "12C" although
// it is refused, so the text changes whatever the result.
TEST(SecondCopyBadgeInput, DigitsAndTheHalfLettersInEitherCase) {
    struct Case {
        const char* typed;
        bool accepted;
        const char* shown;
    } cases[] = {
        {"", true, ""},           {"004215122026a", true, "004215122026A"},
        {"0042b", true, "0042B"}, {"0042/1", false, "0042/1"},
        {"12c", false, "12C"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        QString input = QString::fromLatin1(k.typed);
        EXPECT_EQ(secondcopy::acceptBadgeInput(input), k.accepted);
        EXPECT_EQ(input, QString::fromLatin1(k.shown));
    }
}

}  // namespace
