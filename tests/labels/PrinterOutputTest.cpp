#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "LabelTestSupport.h"
#include "RawPrinterPorts.h"
#include "labels/FieldLayoutPort.h"
#include "labels/LabelError.h"
#include "labels/PrinterChannels.h"
#include "labels/PrinterOutput.h"
#include "tools/printer-sim/PrinterSimulator.h"

namespace {

const QString kConexao =
    QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !");
const QString kPorta = QStringLiteral("Problemas ao abrir a porta %1 da impressora !");
const QString kEnviar = QStringLiteral("Problemas ao enviar dados para a impressora !");
const QString kFechar = QStringLiteral("Problemas ao fechar a conexão com a impressora !");
const QString kNaoChegou = QStringLiteral("A etiqueta não chegou à impressora da porta %1 !");

class PrinterOutputTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // The settings file is one without an [Impressoras] section: ports come from the
    // environment in these tests.
    labels::PrinterChannels channels_{nullptr, QStringLiteral("/nonexistent/zelta.ini")};
    QTemporaryDir dir_;
};

TEST_F(PrinterOutputTest, BlankTextIsNotSent) {
    const QString out = path("lpt1.prn");
    const ScopedEnv env("ZELTA_IMPRESSORA_LPT1", out);
    for (const QString& text : {QString(), QStringLiteral("   "), QStringLiteral(" \r\n\t\r\n ")}) {
        EXPECT_NO_THROW(
            labels::EnviarParaImpressora(channels_, text, QStringLiteral("LPT1"), false));
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A port that is a plain file keeps the shift's labels, one job after the other.
TEST_F(PrinterOutputTest, TextGoesOutAsUtf8EndedByCrLfAppendedToTheFile) {
    const QString out = path("lpt1.prn");
    const ScopedEnv env("ZELTA_IMPRESSORA_LPT1", out);
    labels::EnviarParaImpressora(channels_, QStringLiteral("primeira etiqueta, bem mais longa"),
                                 QStringLiteral("LPT1"), false);
    labels::EnviarParaImpressora(channels_, QStringLiteral("^XA^FDcarcaça^FS^XZ"),
                                 QStringLiteral("LPT1"), true);
    EXPECT_EQ(fileBytes(out), QByteArray("primeira etiqueta, bem mais longa\r\n"
                                         "^XA^FDcarca\xC3\xA7"
                                         "a^FS^XZ\r\n"));
}

TEST_F(PrinterOutputTest, EachLabelIsItsOwnConnectionToANetworkPrinter) {
    printersim::PrinterSimulator printer;
    const ScopedEnv env("ZELTA_IMPRESSORA_COM1",
                        QStringLiteral("tcp://127.0.0.1:%1").arg(printer.port()));
    labels::EnviarParaImpressora(channels_, QStringLiteral("^XA^FDTraseiro^XZ"),
                                 QStringLiteral("COM1"), false);
    labels::EnviarParaImpressora(channels_, QStringLiteral("^XA^FDDianteiro – ç^XZ"),
                                 QStringLiteral("COM1"), false);
    const std::vector<QByteArray> jobs = printer.jobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0], QByteArray("^XA^FDTraseiro^XZ\r\n"));
    EXPECT_EQ(jobs[1], QByteArray("^XA^FDDianteiro \xE2\x80\x93 \xC3\xA7^XZ\r\n"));
}

// Each failing step adds its message around the cause; the operator sees the outermost.
TEST_F(PrinterOutputTest, FailuresNestTheStepMessages) {
    struct Case {
        const char* what;
        QString port;
        QString target;  // for ZELTA_IMPRESSORA_LPT1
        QString text;
        QString outermost;       // what the operator reads
        QStringList wrappers;    // beyond the outermost, before the system's text
        QString innermost = {};  // the start of the system's text; empty: any
    };
    const QString opening = kConexao.arg("LPT1");
    // A port that opened and then failed is not told as one that could not be opened.
    const QString sending = kNaoChegou.arg("LPT1");
    const QString shortText = QStringLiteral("^XA^FDcurta^XZ");
    const QString longText(64 * 1024, QLatin1Char('Z'));
    // More than the kernel buffers of both ends hold, so a printer that never reads stalls it.
    const QString hugeText(8 * 1024 * 1024, QLatin1Char('Z'));
    const quint16 stalled = stalledLocalPort();
    const quint16 refusing = closedLocalPort();
    channels_.setTimeouts({2000, 300});
    const Case cases[] = {
        {"no default printer here",
         QStringLiteral("TSPRN"),
         {},
         shortText,
         kConexao.arg("TSPRN"),
         {}},
        {"folder that does not exist",
         QStringLiteral("LPT1"),
         path("sem-pasta/lpt1.prn"),
         shortText,
         opening,
         {kPorta.arg("LPT1")}},
        {"printer refusing the connection",
         QStringLiteral("LPT1"),
         QStringLiteral("tcp://127.0.0.1:%1").arg(refusing),
         shortText,
         opening,
         {kPorta.arg("LPT1")},
         QStringLiteral("Não foi possível conectar à impressora de rede 127.0.0.1:%1: conexão "
                        "recusada")
             .arg(refusing)},
        {"device full, label larger than the buffer",
         QStringLiteral("LPT1"),
         QStringLiteral("/dev/full"),
         longText,
         sending,
         {kEnviar}},
        {"device full, found when the job is closed",
         QStringLiteral("LPT1"),
         QStringLiteral("/dev/full"),
         shortText,
         sending,
         {kFechar}},
        {"printer taking the connection and never reading",
         QStringLiteral("LPT1"),
         QStringLiteral("tcp://127.0.0.1:%1").arg(stalled),
         hugeText,
         sending,
         {kEnviar},
         QStringLiteral("Falha ao enviar para a impressora de rede 127.0.0.1:%1: tempo esgotado")
             .arg(stalled)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnv env("ZELTA_IMPRESSORA_LPT1", c.target);
        try {
            labels::EnviarParaImpressora(channels_, c.text, c.port, false);
            ADD_FAILURE() << "no error";
        } catch (const labels::LabelError& e) {
            EXPECT_EQ(e.message(), c.outermost);
            ASSERT_EQ(e.causes().size(), c.wrappers.size() + 1)
                << e.causes().join(" | ").toStdString();
            EXPECT_EQ(e.causes().mid(0, c.wrappers.size()), c.wrappers);
            EXPECT_FALSE(e.causes().last().isEmpty());
            EXPECT_TRUE(e.causes().last().startsWith(c.innermost))
                << e.causes().last().toStdString();
        }
    }
}

// A printer that resets the connection has printed nothing, however quickly the label left.
TEST_F(PrinterOutputTest, APrinterThatResetsTheConnectionPrintedNothing) {
    ResettingPrinter printer;
    const ScopedEnv env("ZELTA_IMPRESSORA_LPT1",
                        QStringLiteral("tcp://127.0.0.1:%1").arg(printer.port()));
    channels_.setTimeouts({2000, 2000});
    const QString address = QStringLiteral("127.0.0.1:%1").arg(printer.port());
    for (int label = 0; label < 5; ++label) {
        SCOPED_TRACE(label);
        try {
            labels::EnviarParaImpressora(channels_, QStringLiteral("^XA^FDTraseiro^XZ"),
                                         QStringLiteral("LPT1"), false);
            ADD_FAILURE() << "reported as printed";
        } catch (const labels::PrinterError& e) {
            // A reset that comes before the connection is seen open is an opening failure.
            EXPECT_TRUE(e.message() == kNaoChegou.arg("LPT1") ||
                        e.message() == kConexao.arg("LPT1"))
                << e.message().toStdString();
            ASSERT_FALSE(e.causes().isEmpty());
            EXPECT_TRUE(e.causes().last().contains(address)) << e.causes().last().toStdString();
        }
    }
}

// A FIFO standing for a printer: nobody reading it is a device whose open never completes,
// a reader that never reads is a printer whose buffer is full. Both end within the bound, with
// a message naming the port and the cause.
TEST_F(PrinterOutputTest, AFifoNobodyDrainsEndsInAMessageNotAHang) {
    const QString fifo = path("lpt1.fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const ScopedEnv env("ZELTA_IMPRESSORA_LPT1", fifo);
    channels_.setTimeouts({300, 300});
    const QString hugeText(1024 * 1024, QLatin1Char('Z'));

    struct Case {
        const char* what;
        bool reader;
        QString cause;
    };
    const Case cases[] = {
        {"no reader: the open never completes", false, QStringLiteral("tempo esgotado ao abrir")},
        {"a reader that never reads", true, QStringLiteral("tempo esgotado: a impressora")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int reader =
            c.reader ? ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK) : -1;
        try {
            labels::EnviarParaImpressora(channels_, hugeText, QStringLiteral("LPT1"), false);
            ADD_FAILURE() << "no error";
        } catch (const labels::LabelError& e) {
            const QString inner = e.causes().isEmpty() ? QString() : e.causes().last();
            EXPECT_TRUE(inner.startsWith(fifo + QStringLiteral(": ") + c.cause))
                << inner.toStdString();
            EXPECT_TRUE(inner.endsWith(QStringLiteral("(impressora da porta LPT1)")))
                << inner.toStdString();
        }
        try {
            labels::FieldLayoutPort port(channels_, QStringLiteral("LPT1"));
            port.writeLine(hugeText);
            port.close();
            ADD_FAILURE() << "no error";
        } catch (const labels::LabelError& e) {
            EXPECT_TRUE(e.message().contains(c.cause)) << e.message().toStdString();
        }
        if (reader >= 0)
            ::close(reader);
    }
}

TEST_F(PrinterOutputTest, FieldLayoutLinesUseTheAnsiCodePage) {
    const QString out = path("prn.txt");
    const ScopedEnv env("ZELTA_IMPRESSORA_PRN", out);
    {
        labels::FieldLayoutPort port(channels_, QStringLiteral("PRN"));
        port.writeLine(QStringLiteral("AÇÃO – 12,5 kg €"));
        port.writeLine(QString());
        port.writeLine(QStringLiteral("日本"));  // not in the code page
        port.close();
    }
    EXPECT_EQ(fileBytes(out), QByteArray("A\xC7\xC3O \x96 12,5 kg \x80\r\n\r\n??\r\n"));
}

TEST_F(PrinterOutputTest, FieldLayoutErrorsCarryTheSystemTextUnwrapped) {
    const ScopedEnv env("ZELTA_IMPRESSORA_LPT2", path("sem-pasta/lpt2.prn"));
    try {
        labels::FieldLayoutPort port(channels_, QStringLiteral("LPT2"));
        ADD_FAILURE() << "opened a file in a folder that does not exist";
    } catch (const labels::LabelError& e) {
        EXPECT_TRUE(e.message().startsWith(path("sem-pasta/lpt2.prn") + QStringLiteral(": ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.causes().isEmpty());
    }
}

}  // namespace
