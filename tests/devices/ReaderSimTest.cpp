/*
 * Runs the reader simulator as a child process and checks what it puts on a serial line. The first
 * test lets the simulator make the pseudo-terminal, takes its path from the simulator's first
 * output line and reads the packets through a ReaderPort. The second owns the pseudo-terminal and
 * compares raw bytes at the far end. The last looks only at the help text and at the exit code
 * when no arguments are given.
 */
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QProcess>

#include "DeviceTestSupport.h"
#include "devices/ReaderPort.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

const QString kReaderSim = QStringLiteral(READER_SIM_PATH);

// The simulator on its own pseudo-terminal, sending packets in three-byte pieces, feeds the
// station's reader port: the simulator, the line and the assembler together.
TEST(ReaderSimTest, PacketsSentInPiecesReachTheReaderWhole) {
    QProcess sim;
    // The doubled backslashes hand the simulator the text \x02 and \r, which it decodes itself.
    // With its start byte and CR the first packet is 16 bytes, so pieces of three split it into
    // six.
    sim.start(kReaderSim,
              {QStringLiteral("--pty"), QStringLiteral("--start"), QStringLiteral("\\x02"),
               QStringLiteral("--end"), QStringLiteral("\\r"), QStringLiteral("--chunk"),
               QStringLiteral("3"), QStringLiteral("--chunk-pause"), QStringLiteral("20"),
               QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("0012250520241A"),
               QStringLiteral("0013/25052024-B")});
    ASSERT_TRUE(sim.waitForStarted(5000)) << sim.errorString().toStdString();
    // Waits for a whole line, since reading earlier could give half a path.
    ASSERT_TRUE(waitUntil([&] { return sim.canReadLine(); }, 10000));
    const QString slave = QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_TRUE(slave.startsWith(QLatin1String("/dev/"))) << slave.toStdString();

    // The variable must name the slave before open() looks up COM1.
    const ScopedEnv com1("ZELTA_PORTA_COM1", slave);
    ReaderPort port;
    ReaderLog log(port);
    port.assembler().setStartString("\x02");
    ASSERT_TRUE(port.open()) << port.errorString().toStdString();
    // Sent only after the port is open and its log attached, so packets that follow it have a
    // listener.
    sim.write("go\n");

    ASSERT_TRUE(waitUntil([&] { return log.packets.size() >= 2; }, 10000))
        << log.packets.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(log.packets,
              (QStringList{QStringLiteral("0012250520241A"), QStringLiteral("0013/25052024-B")}));
    EXPECT_TRUE(log.failures.isEmpty());

    port.close();
    sim.closeWriteChannel();
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 0) << sim.readAllStandardError().toStdString();
}

// Given a device, the simulator writes framed bytes to it: here one end of a pseudo-terminal,
// read back at the other.
TEST(ReaderSimTest, WritesFramedPacketsToADevice) {
    devices::PseudoTerminal line;
    QProcess sim;
    sim.start(kReaderSim,
              {line.slavePath(), QStringLiteral("--start"), QStringLiteral("\\x02"),
               QStringLiteral("--end"), QStringLiteral("\\r\\n"), QStringLiteral("--delay"),
               QStringLiteral("0"), QStringLiteral("0012"), QStringLiteral("A\\x41")});
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 0) << sim.readAllStandardError().toStdString();

    // The literals are split because a hex escape swallows every hex digit after it: "\x02AA"
    // would be one escape. The 12 bytes are 7 for the first packet and 5 for the second, whose
    // A\x41 arrives as AA.
    const QByteArray expected(
        "\x02"
        "0012\r\n\x02"
        "AA\r\n");
    QByteArray got;
    const QDeadlineTimer deadline(5000);
    // The simulator has already exited, so this collects what the terminal buffered, in as many
    // reads as it takes.
    while (got.size() < expected.size() && !deadline.hasExpired())
        got += line.read(100);
    EXPECT_EQ(got, expected);
}

TEST(ReaderSimTest, ExplainsItselfAndRefusesToRunWithoutALine) {
    QProcess help;
    help.start(kReaderSim, {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(10000));
    const QString usage = QString::fromLocal8Bit(help.readAllStandardOutput());
    for (const char* option : {"--pty", "--start", "--end", "--delay", "--chunk", "--chunk-pause"})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;

    QProcess bare;
    bare.start(kReaderSim, {});
    ASSERT_TRUE(bare.waitForFinished(10000));
    EXPECT_NE(bare.exitCode(), 0);
}

}  // namespace
