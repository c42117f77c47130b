// The status of a network label printer: its "~HS" answer read into the operator's words, and
// the channel asking it before each job, against the printer simulator on 127.0.0.1.
#include <gtest/gtest.h>

#include <optional>

#include "LabelTestSupport.h"
#include "labels/FieldLayoutPort.h"
#include "labels/LabelError.h"
#include "labels/PrinterChannels.h"
#include "labels/PrinterOutput.h"
#include "labels/PrinterStatus.h"
#include "tools/printer-sim/PrinterSimulator.h"

namespace {

using printersim::Fault;

QByteArray framed(const char* fields) {
    return QByteArray("\x02") + fields + "\x03\r\n";
}

// An answer as a printer sends it; the first two strings given, the third a usual one.
QByteArray hostStatus(const char* first, const char* second) {
    return framed(first) + framed(second) + framed("1234,0");
}

// Idle printer: string 1 paper out and pause are fields 2 and 3, string 2 head up and ribbon
// out fields 3 and 4.
const char* const kReady1 = "030,0,0,1245,000,0,0,0,000,0,0,0";
const char* const kReady2 = "000,0,0,0,1,2,6,0,00000000,1,000";

TEST(PrinterStatusTest, TheAnswerBecomesTheOperatorsWordsOrNothingWhenUnreadable) {
    const QString ready = QStringLiteral("<ready>");
    struct Case {
        const char* what;
        QByteArray answer;
        std::optional<QString> told;  // nullopt: not a status answer
    };
    const Case cases[] = {
        {"ready", hostStatus(kReady1, kReady2), ready},
        {"paper out", hostStatus("030,1,0,1245,000,0,0,0,000,0,0,0", kReady2),
         QStringLiteral("A impressora da porta LPT1 está sem papel.")},
        {"paused", hostStatus("030,0,1,1245,000,0,0,0,000,0,0,0", kReady2),
         QStringLiteral("A impressora da porta LPT1 está em pausa.")},
        {"head open", hostStatus(kReady1, "000,0,1,0,1,2,6,0,00000000,1,000"),
         QStringLiteral("A impressora da porta LPT1 está com a cabeça aberta.")},
        {"ribbon out", hostStatus(kReady1, "000,0,0,1,1,2,6,0,00000000,1,000"),
         QStringLiteral("A impressora da porta LPT1 está sem ribbon.")},
        {"paper out with the head open",
         hostStatus("030,1,0,1245,000,0,0,0,000,0,0,0", "000,0,1,0,1,2,6,0,00000000,1,000"),
         QStringLiteral("A impressora da porta LPT1 está sem papel e com a cabeça aberta.")},
        {"everything at once",
         hostStatus("030,1,1,1245,000,0,0,0,000,0,0,0", "000,0,1,1,1,2,6,0,00000000,1,000"),
         QStringLiteral(
             "A impressora da porta LPT1 está sem papel, sem ribbon, com a cabeça aberta e em "
             "pausa.")},
        // Flags the station does not read (buffer full, under temperature) are no fault.
        {"other flags set", hostStatus("030,0,0,1245,003,1,0,1,000,0,1,0", kReady2), ready},
        // A model with fewer trailing fields still says what is read here.
        {"short strings", hostStatus("030,1,0", "000,0,0,0"),
         QStringLiteral("A impressora da porta LPT1 está sem papel.")},
        {"nothing", QByteArray(), std::nullopt},
        {"two strings of three", framed(kReady1) + framed(kReady2), std::nullopt},
        {"the third cut off",
         framed(kReady1) + framed(kReady2) +
             "\x02"
             "1234,0",
         std::nullopt},
        {"string 1 without its flags", hostStatus("030,1", kReady2), std::nullopt},
        {"string 2 without ribbon out", hostStatus(kReady1, "000,0,1"), std::nullopt},
        {"a flag that is not a digit", hostStatus("030,X,0,1245,000,0,0,0,000,0,0,0", kReady2),
         std::nullopt},
        {"no framing", QByteArray(kReady1) + "\r\n" + kReady2 + "\r\n1234,0\r\n", std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::optional<labels::PrinterFaults> faults = labels::parseHostStatus(k.answer);
        ASSERT_EQ(faults.has_value(), k.told.has_value());
        if (faults) {
            EXPECT_EQ(faults->isEmpty() ? ready
                                        : labels::printerFaultText(*faults, QStringLiteral("LPT1")),
                      *k.told);
        }
    }
}

class PrinterStatusChannelTest : public ::testing::Test {
  protected:
    void send(const QString& text) {
        labels::EnviarParaImpressora(channels_, text, QStringLiteral("LPT1"), false);
    }

    printersim::PrinterSimulator printer_;
    const ScopedEnv lpt1_{"ZELTA_IMPRESSORA_LPT1", printer_.address()};
    labels::PrinterChannels channels_{nullptr, QStringLiteral("/nonexistent/zelta.ini")};
};

TEST_F(PrinterStatusChannelTest, AReadyPrinterIsAskedBeforeEveryJobAndPrintsIt) {
    send(QStringLiteral("^XA^FDTraseiro^XZ"));
    send(QStringLiteral("^XA^FDDianteiro^XZ"));
    EXPECT_EQ(printer_.jobs(2),
              (std::vector<QByteArray>{"^XA^FDTraseiro^XZ\r\n", "^XA^FDDianteiro^XZ\r\n"}));
    EXPECT_EQ(printer_.statusRequests(), 2);
}

// Each fault is told before the job: the printer gets the status request and not one byte of
// the label, so the label is still the caller's to print again once the printer is back.
TEST_F(PrinterStatusChannelTest, EachFaultRefusesTheJobBeforeAnyOfItIsSent) {
    struct Case {
        printersim::Faults faults;
        QString told;
    };
    const Case cases[] = {
        {{Fault::PaperOut}, QStringLiteral("A impressora da porta LPT1 está sem papel.")},
        {{Fault::RibbonOut}, QStringLiteral("A impressora da porta LPT1 está sem ribbon.")},
        {{Fault::HeadOpen}, QStringLiteral("A impressora da porta LPT1 está com a cabeça aberta.")},
        {{Fault::Paused}, QStringLiteral("A impressora da porta LPT1 está em pausa.")},
        {{Fault::PaperOut, Fault::RibbonOut},
         QStringLiteral("A impressora da porta LPT1 está sem papel e sem ribbon.")},
    };
    int asked = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.told.toStdString());
        printer_.setFaults(k.faults);
        // A template label: the opening step's message, the fault as its cause.
        try {
            send(QStringLiteral("^XA^FDTraseiro^XZ"));
            ADD_FAILURE() << "sent to a printer in fault";
        } catch (const labels::PrinterError& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Problemas ao abrir conexão com a porta LPT1 da impressora !"));
            EXPECT_EQ(e.causes().value(e.causes().size() - 1), k.told);
        }
        asked += 1;
        EXPECT_EQ(printer_.statusRequests(), asked);
        EXPECT_TRUE(printer_.received().empty());
    }
    // Back to ready, the label goes out.
    printer_.setFaults({});
    send(QStringLiteral("^XA^FDTraseiro^XZ"));
    EXPECT_EQ(printer_.jobs(1), std::vector<QByteArray>{"^XA^FDTraseiro^XZ\r\n"});
}

// "~HS" is ZPL: a printer fed field-layout lines or any other plain text would print it. Those
// jobs go out as they are, unasked, while a ZPL label on the same port is still asked first.
TEST_F(PrinterStatusChannelTest, OnlyZplLabelsAreAskedFirstAndNothingIsAddedToAJob) {
    {
        labels::FieldLayoutPort port(channels_, QStringLiteral("LPT1"));
        port.writeLine(QStringLiteral("TRASEIRO          BANDA A"));
        port.writeLine(QStringLiteral("LOTE: 1001"));
        port.close();
    }
    send(QStringLiteral("EMBALAGEM"));
    EXPECT_EQ(
        printer_.jobs(2),
        (std::vector<QByteArray>{"TRASEIRO          BANDA A\r\nLOTE: 1001\r\n", "EMBALAGEM\r\n"}));
    EXPECT_EQ(printer_.statusRequests(), 0);

    printer_.setFaults({Fault::PaperOut});
    EXPECT_THROW(send(QStringLiteral("^xa^FDTraseiro^XZ")), labels::PrinterError);
    EXPECT_EQ(printer_.statusRequests(), 1);
    EXPECT_EQ(printer_.received().size(), 2u);
}

// A printer that never answers prints as before; having taken a job without answering, it is
// not asked again (nor waited for) for as long as the channels live.
TEST_F(PrinterStatusChannelTest, APrinterWithoutStatusPrintsAsBeforeAndIsAskedOnlyOnce) {
    printer_.setAnswersStatus(false);
    channels_.setTimeouts({2000, 2000, 200});
    send(QStringLiteral("^XA^FDTraseiro^XZ"));
    EXPECT_EQ(printer_.jobs(1), std::vector<QByteArray>{"^XA^FDTraseiro^XZ\r\n"});
    EXPECT_EQ(printer_.statusRequests(), 1);
    for (int label = 0; label < 3; ++label)
        send(QStringLiteral("^XA^FDDianteiro^XZ"));
    EXPECT_EQ(printer_.jobs(4).size(), 4u);
    EXPECT_EQ(printer_.statusRequests(), 1);

    // Other channels (another session) ask again.
    labels::PrinterChannels fresh(nullptr, QStringLiteral("/nonexistent/zelta.ini"));
    fresh.setTimeouts({2000, 2000, 200});
    labels::EnviarParaImpressora(fresh, QStringLiteral("^XA^FDPonta^XZ"), QStringLiteral("LPT1"),
                                 false);
    EXPECT_EQ(printer_.jobs(5).size(), 5u);
    EXPECT_EQ(printer_.statusRequests(), 2);
}

// Silence from a printer that then failed the job too (hung, buffer full) says nothing about
// its status support: it is asked again next time, and so its fault is caught then.
TEST_F(PrinterStatusChannelTest, APrinterSilentOnAFailedJobIsAskedAgain) {
    channels_.setTimeouts({2000, 300, 200});
    printer_.setStalled(true);
    EXPECT_THROW(send(QStringLiteral("^XA^FDTraseiro^XZ")), labels::PrinterError);
    EXPECT_EQ(printer_.statusRequests(), 0);  // never read

    printer_.setStalled(false);
    printer_.setFaults({Fault::PaperOut});
    try {
        send(QStringLiteral("^XA^FDTraseiro^XZ"));
        ADD_FAILURE() << "sent to a printer out of paper";
    } catch (const labels::PrinterError& e) {
        EXPECT_EQ(e.causes().value(e.causes().size() - 1),
                  QStringLiteral("A impressora da porta LPT1 está sem papel."));
    }
    EXPECT_TRUE(printer_.received().empty());
}

}  // namespace
