#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "DeviceTestSupport.h"
#include "devices/ReaderPort.h"
#include "session/DailyLog.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

// A reader port on COM1, which this test points at a fresh pseudo-terminal.
class ReaderPortTest : public ::testing::Test {
  protected:
    void SetUp() override { plug(); }

    void plug() {
        com1.reset();  // restores the variable before the next one records it
        line = std::make_unique<devices::PseudoTerminal>();
        com1 = std::make_unique<ScopedEnv>("ZELTA_PORTA_COM1", line->slavePath());
    }

    bool send(QByteArrayView bytes) { return writeToLine(*line, bytes); }

    // Sends the packet until it comes out: after a flood the port's purges may eat the first
    // copies, which is how the reader behaves, not a fault.
    bool sendUntilReceived(const QByteArray& framed, const QString& packet) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (!send(framed))
                return false;
            if (waitUntil([&] { return log.packets.contains(packet); }, 200))
                return true;
        }
        return false;
    }

    std::unique_ptr<devices::PseudoTerminal> line;
    std::unique_ptr<ScopedEnv> com1;
    ReaderPort port;
    ReaderLog log{port};
};

TEST_F(ReaderPortTest, SplitWritesMakeOnePacketEndingAtCarriageReturn) {
    EXPECT_EQ(port.settings(), PortSettings{}) << "COM1, 9600 8N1, no flow control";
    port.assembler().setStartString("\x02");
    port.assembler().setEndString("\x03");  // replaced by CR when the port opens
    ASSERT_TRUE(port.open()) << port.errorString().toStdString();
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(log.openStates, std::vector<bool>{true});
    EXPECT_EQ(port.assembler().endString(), QByteArray("\r"));

    // Each piece is read before the next is written, so the packet really spans reads.
    ASSERT_TRUE(
        send("\x02"
             "0012"));
    ASSERT_TRUE(waitUntil([&] { return port.assembler().pendingSize() == 4; }));
    ASSERT_TRUE(send("25052024"));
    ASSERT_TRUE(waitUntil([&] { return port.assembler().pendingSize() == 12; }));
    ASSERT_TRUE(send("1A\r"));
    ASSERT_TRUE(waitUntil([&] { return !log.packets.isEmpty(); }));
    EXPECT_EQ(log.packets, QStringList{QStringLiteral("0012250520241A")});

    // The row's end string means nothing to this reader.
    ASSERT_TRUE(
        send("\x02"
             "0013\x03\r"));
    ASSERT_TRUE(waitUntil([&] { return log.packets.size() == 2; }));
    EXPECT_EQ(log.packets.last(), QStringLiteral("0013\x03"));
    EXPECT_TRUE(log.failures.isEmpty());

    port.close();
    EXPECT_EQ(log.openStates, (std::vector<bool>{true, false}));
}

TEST_F(ReaderPortTest, TheWeighingStationsEndStringCanBeKept) {
    port.setEndStringOnOpen(QByteArray("\r\n"));
    ASSERT_TRUE(port.open());
    ASSERT_TRUE(send("0012\r0013\r\n"));
    ASSERT_TRUE(waitUntil([&] { return !log.packets.isEmpty(); }));
    EXPECT_EQ(log.packets, QStringList{QStringLiteral("0012\r0013")});
}

TEST_F(ReaderPortTest, NoiseFloodsAndEndlessPacketsLeaveTheReaderWorking) {
    port.assembler().setStartString("\x02");
    ASSERT_TRUE(port.open());

    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>((i * 37) % 256);
    ASSERT_TRUE(send(noise));
    ASSERT_TRUE(send("\x02" + QByteArray(10000, '9') + "\r"));
    ASSERT_TRUE(
        send("\x02"
             "no end string, ever"));
    ASSERT_TRUE(
        sendUntilReceived("\x02"
                          "0012250520241B\r",
                          QStringLiteral("0012250520241B")));

    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(log.failures.isEmpty());
    for (const QString& p : log.packets)
        EXPECT_LE(p.size(), PacketAssembler::kMaxPacket);
}

// A junk line longer than the limit is dropped and logged; the next badge, sent once, comes
// out whole.
TEST_F(ReaderPortTest, ALongJunkLineIsDroppedLoggedAndTheNextBadgeKept) {
    QTemporaryDir logs;
    port.setLogFolder(logs.path());
    ASSERT_TRUE(port.open());
    ASSERT_TRUE(send(QByteArray(6000, 'J') + "\r"));
    ASSERT_TRUE(waitUntil([&] { return port.assembler().droppedBytes() >= 6000; }))
        << port.assembler().droppedBytes();
    ASSERT_TRUE(send("0012250520241A\r"));
    ASSERT_TRUE(waitUntil([&] { return !log.packets.isEmpty(); }));
    EXPECT_EQ(log.packets, QStringList{QStringLiteral("0012250520241A")});
    QFile daily(DailyLog(logs.path()).fileName(QString(), QDate::currentDate()));
    ASSERT_TRUE(daily.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(daily.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("Leitor na porta COM1: linha de 6000 caracteres")))
        << logged.toStdString();
}

TEST_F(ReaderPortTest, ALineThatVanishesIsReportedOnceAndAnotherCanBeOpened) {
    ASSERT_TRUE(port.open());
    line->closeMaster();
    ASSERT_TRUE(waitUntil([&] { return !port.isOpen(); }));
    ASSERT_EQ(log.failures.size(), 1);
    EXPECT_TRUE(log.failures.first().contains(QStringLiteral("COM1")))
        << log.failures.first().toStdString();
    EXPECT_EQ(log.openStates, (std::vector<bool>{true, false}));

    // Give the event loop time to show a repeat report, were there one.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(log.failures.size(), 1);

    plug();
    ASSERT_TRUE(port.open()) << port.errorString().toStdString();
    ASSERT_TRUE(send("0014\r"));
    ASSERT_TRUE(waitUntil([&] { return log.packets.contains(QStringLiteral("0014")); }));
}

TEST_F(ReaderPortTest, AMissingDeviceFailsToOpenWithThePortNamed) {
    const ScopedEnv gone("ZELTA_PORTA_COM1", QStringLiteral("/dev/zelta-no-such-port"));
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(port.errorString().contains(QStringLiteral("COM1")));
    EXPECT_TRUE(log.failures.isEmpty());
    EXPECT_TRUE(log.openStates.empty());
}

}  // namespace
