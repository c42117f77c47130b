#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTextStream>

#include "LabelTestSupport.h"
#include "labels/LabelError.h"
#include "labels/PrinterPorts.h"

using labels::PrinterTarget;
using Kind = PrinterTarget::Kind;

namespace {

PrinterTarget file(const char* path) {
    return {Kind::File, QString::fromUtf8(path), {}, 0};
}
PrinterTarget net(const char* host, quint16 port) {
    return {Kind::Network, {}, QString::fromUtf8(host), port};
}

class PrinterPortsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        settings_ = dir_.filePath(QStringLiteral("zelta.ini"));
        QFile f(settings_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream(&f) << "[Impressoras]\n"
                           "lpt1=/var/spool/etiquetas/lpt1.prn\n"
                           "LPT2=tcp://10.1.2.3\n"
                           "COM1=tcp://zebra-linha-2:6101\n";
    }
    PrinterTarget resolve(const char* name) {
        return labels::resolvePrinterPort(QString::fromUtf8(name), settings_);
    }

    QTemporaryDir dir_;
    QString settings_;
};

TEST_F(PrinterPortsTest, SelectorsOfferTheWindowsNamesInOrder) {
    EXPECT_EQ(labels::printerPortNames(),
              (QStringList{"PRN", "TSPRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3"}));
}

TEST_F(PrinterPortsTest, NamesMapToChannels) {
    struct Case {
        const char* name;
        PrinterTarget expected;
    };
    const Case cases[] = {
        {"TSPRN", {Kind::DefaultPrinter, {}, {}, 0}},
        {"tsprn", {Kind::DefaultPrinter, {}, {}, 0}},
        {"LPT1", file("/var/spool/etiquetas/lpt1.prn")},  // settings key in another case
        {"LPT2", net("10.1.2.3", 9100)},                  // raw port by default
        {"COM1", net("zebra-linha-2", 6101)},
#ifndef Q_OS_WIN
        {"PRN", file("/dev/lp0")},
        {"LPT3", file("/dev/lp2")},
        {"COM3", file("/dev/ttyS2")},
#endif
        {"  /tmp/etiqueta.txt ", file("/tmp/etiqueta.txt")},
        {"//servidor/zebra", file("//servidor/zebra")},
        {"tcp://127.0.0.1:9105", net("127.0.0.1", 9105)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolve(c.name), c.expected) << c.name;
}

TEST_F(PrinterPortsTest, EnvironmentOverridesTheSettingsFile) {
    EXPECT_EQ(labels::printerOverrideVariable(QStringLiteral("com1")),
              QStringLiteral("ZELTA_IMPRESSORA_COM1"));
    const ScopedEnv env("ZELTA_IMPRESSORA_COM1", QStringLiteral("/tmp/com1.out"));
    EXPECT_EQ(resolve("COM1"), file("/tmp/com1.out"));
    // TSPRN is the default printer whatever the environment says.
    const ScopedEnv tsprn("ZELTA_IMPRESSORA_TSPRN", QStringLiteral("/tmp/tsprn.out"));
    EXPECT_EQ(resolve("TSPRN").kind, Kind::DefaultPrinter);
}

TEST_F(PrinterPortsTest, NamesThatLeadNowhereAreRefused) {
    for (const char* name : {"", "   ", "tcp://:9100", "tcp://impressora:0", "tcp://host:70000"})
        EXPECT_THROW(resolve(name), labels::LabelError) << name;
}

}  // namespace
