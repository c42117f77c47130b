/*
 * Checks the routines that decide whether a port can be used, open the reader port from a device
 * record, and close it while storing its settings in PORT.INI. Pseudo-terminals play the serial
 * devices, and ZELTA_PORTA_ variables tie COM names to them. The fixture passes its own temporary
 * folder on each call, so settings stored by one call can be read by the next without touching the
 * real folder. Refusals are read from the recorded warnings, packets from the log on the port.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include "DeviceTestSupport.h"
#include "devices/PortSettingsStore.h"
#include "devices/ReaderPort.h"
#include "devices/RotinasPorta.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

TEST(PortaExisteTest, OnlyADeviceThisProgramCanHaveToItselfExists) {
    devices::PseudoTerminal line;
    QTemporaryDir dir;
    const QString plainFile = dir.filePath(QStringLiteral("not-a-tty"));
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    EXPECT_TRUE(PortaExiste(line.slavePath()));
    EXPECT_FALSE(PortaExiste(QStringLiteral("/dev/zelta-no-such-port")));
    EXPECT_FALSE(PortaExiste(plainFile));
    EXPECT_FALSE(PortaExiste(QString()));
    {
        // A COM name is looked up through its variable, which is restored when this block ends.
        const ScopedEnv com6("ZELTA_PORTA_COM6", line.slavePath());
        EXPECT_TRUE(PortaExiste(QStringLiteral("COM6")));
    }

    // QSerialPort opens a device for exclusive use, so a second port object in this process is
    // enough to play another program. Once it closes, the same path counts as existing again.
    QSerialPort otherProgram;
    otherProgram.setPortName(line.slavePath());
    ASSERT_TRUE(otherProgram.open(QIODevice::ReadWrite));
    EXPECT_FALSE(PortaExiste(line.slavePath())) << "held by another port";
    otherProgram.close();
    EXPECT_TRUE(PortaExiste(line.slavePath()));
}

TEST(PastaConfiguracaoTest, IsQuintaraInTheTemporaryFolderCreatedWhenMissing) {
    QTemporaryDir temp;
    // Redirects the temporary folder, so the test starts without a QUINTARA folder and leaves none
    // behind.
    const ScopedEnv tmpdir("TMPDIR", temp.path());
    // The trailing slash is part of the result: callers may append a file name directly, as the
    // PORT.INI check below does.
    const QString expected = QDir(temp.path()).filePath(QStringLiteral("QUINTARA")) + '/';
    EXPECT_EQ(PastaConfiguracao(), expected);
    EXPECT_TRUE(QDir(expected).exists());

    // A blank folder means this one.
    ReaderPort port;
    GravaConfiguracaoPorta(&port, QStringLiteral("  "), QStringLiteral("PORT.INI"));
    EXPECT_TRUE(QFile::exists(expected + QStringLiteral("PORT.INI")));
    // Errors are ignored: neither a missing folder nor a missing port throws.
    GravaConfiguracaoPorta(&port, temp.filePath(QStringLiteral("none/deeper")),
                           QStringLiteral("PORT.INI"));
    GravaConfiguracaoPorta(nullptr, temp.path(), QStringLiteral("PORT.INI"));
}

// The station's reader port, the device record, the warnings and a settings folder.
class AbrePortaLeitorTest : public ::testing::Test {
  protected:
    // com3 can use line.slavePath() here because line is declared first, and members are
    // initialised in the order of their declaration.
    AbrePortaLeitorTest() : com3("ZELTA_PORTA_COM3", line.slavePath()) {
        row.Parametrizado = true;
        row.PortaComunicacaoLeitor = QStringLiteral("COM3");
        row.TipoLeitor = QStringLiteral("S");
    }
    bool abre() { return AbrePortaLeitor(&port, row, warnings, folder.path()); }
    QString portIni() const { return folder.filePath(QStringLiteral("PORT.INI")); }

    // Keep this order. Destruction runs backwards, so the log goes before the port it listens to,
    // and the port goes before the variable and the terminal it was opened on.
    devices::PseudoTerminal line;
    ScopedEnv com3;
    QTemporaryDir folder;
    TParametrizacaoPeriferico row;
    RecordingWarnings warnings;
    ReaderPort port;
    ReaderLog log{port};
};

TEST_F(AbrePortaLeitorTest, OpensWithTheRowsSettingsAndStripsItsStartString) {
    // 4800 differs from both the default 9600 and the row's 115200, so the rate found after
    // opening tells which of the three won.
    PortSettings before = port.settings();
    before.baudRate = 4800;
    port.setSettings(before);
    row.BitsSegundosLeitor = 115200;
    row.BitsDadosLeitor = 7;
    // This field is a code and not a count of bits: 0 comes out as TwoStop below, while the 7 for
    // data bits is taken literally.
    row.BitsParadaLeitor = 0;
    row.ParidadeLeitor = ppImpar;
    row.ControleFluxoLeitor = cfSoftware;
    row.StringInicioLeitor = QStringLiteral("\x02");
    row.StringFimLeitor = QStringLiteral("\x03");

    ASSERT_TRUE(abre());
    EXPECT_TRUE(warnings.texts.isEmpty());
    EXPECT_TRUE(port.isOpen());
    const PortSettings s = port.settings();
    EXPECT_EQ(s.name, QStringLiteral("COM3"));
    EXPECT_EQ(s.baudRate, 4800) << "115200 keeps the rate the port had";
    EXPECT_EQ(s.dataBits, QSerialPort::Data7);
    EXPECT_EQ(s.stopBits, QSerialPort::TwoStop);
    EXPECT_EQ(s.parity, QSerialPort::OddParity);
    EXPECT_EQ(s.flowControl, QSerialPort::SoftwareControl);

    // The row's end string is \x03, yet a packet ended by CR is delivered. The start byte is
    // removed, leaving the 14 characters.
    ASSERT_TRUE(writeToLine(line,
                            "\x02"
                            "0012250520241A\r"));
    ASSERT_TRUE(waitUntil([&] { return !log.packets.isEmpty(); }));
    EXPECT_EQ(log.packets, QStringList{QStringLiteral("0012250520241A")});
}

TEST_F(AbrePortaLeitorTest, AMissingPortIsWarnedAboutAndNotOpened) {
    row.PortaComunicacaoLeitor = QStringLiteral("COM9");
    // Pins COM9 to a path that does not exist, so the result does not depend on the machine's own
    // ports.
    const ScopedEnv com9("ZELTA_PORTA_COM9", QStringLiteral("/dev/zelta-no-such-port"));
    // Starts as true so that the check below passes only if abre() really returned false.
    bool opened = true;
    EXPECT_NO_THROW(opened = abre());
    EXPECT_FALSE(opened);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(warnings.texts,
              QStringList{QStringLiteral("Porta de Comunicação parametrizada \"COM9\" não existe "
                                         "ou está indisponível.")});
}

TEST_F(AbrePortaLeitorTest, APortHeldByAnotherProgramIsWarnedAbout) {
    QSerialPort otherProgram;
    otherProgram.setPortName(line.slavePath());
    ASSERT_TRUE(otherProgram.open(QIODevice::ReadWrite));
    EXPECT_FALSE(abre());
    ASSERT_EQ(warnings.texts.size(), 1);
    EXPECT_TRUE(warnings.texts.first().contains(QStringLiteral("\"COM3\"")));
}

// A null port gives a warning and false, and the port is not dereferenced.
TEST_F(AbrePortaLeitorTest, NoPortObjectIsAnUnknownDevice) {
    EXPECT_FALSE(AbrePortaLeitor(nullptr, row, warnings, folder.path()));
    EXPECT_EQ(warnings.texts, QStringList{QStringLiteral("Dispositivo desconhecido.\nEntre em "
                                                         "contato com o suporte técnico!")});
}

TEST_F(AbrePortaLeitorTest, ClosingStoresTheSettingsAWorkstationWithoutRowOpensWith) {
    // 19200 and even parity differ from the defaults of 9600 and none, so finding them again shows
    // that they came through PORT.INI.
    row.BitsSegundosLeitor = 19200;
    row.ParidadeLeitor = ppPar;
    ASSERT_TRUE(abre());

    FechaPorta(&port, folder.path());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(log.openStates, (std::vector<bool>{true, false}));
    const PortSettings stored = loadPortSettings(portIni(), PortSettings{});
    EXPECT_EQ(stored, port.settings());
    EXPECT_EQ(stored.baudRate, 19200);

    // A closed port is left alone: nothing is stored.
    QFile::remove(portIni());
    // The file was deleted just before, so its absence afterwards shows that closing a closed port
    // did not write it again.
    FechaPorta(&port, folder.path());
    EXPECT_FALSE(QFile::exists(portIni()));
    // Puts the file back, as the fresh port below has to read its settings from it.
    ASSERT_TRUE(savePortSettings(stored, portIni()));

    ReaderPort fresh;
    ReaderLog freshLog(fresh);
    // The default record names no port set by this test; the stored settings supply COM3, which is
    // why the fresh port receives what is written to the same line. The first port must be closed
    // by now, since the device can be held only once.
    ASSERT_TRUE(AbrePortaLeitor(&fresh, TParametrizacaoPeriferico{}, warnings, folder.path()));
    EXPECT_EQ(fresh.settings(), stored);
    ASSERT_TRUE(writeToLine(line, "0013\r"));
    ASSERT_TRUE(waitUntil([&] { return !freshLog.packets.isEmpty(); }));
    EXPECT_EQ(freshLog.packets, QStringList{QStringLiteral("0013")});
}

TEST_F(AbrePortaLeitorTest, ReopeningStoresTheOpenPortsSettingsFirst) {
    ASSERT_TRUE(abre());
    PortSettings changed = port.settings();
    changed.baudRate = 2400;
    port.setSettings(changed);  // as the settings dialog leaves it
    // The port is still open at this second call. Reading 2400 from PORT.INI shows that the
    // changed settings were stored on the way, though the test did not call FechaPorta.
    ASSERT_TRUE(abre());
    EXPECT_EQ(loadPortSettings(portIni(), PortSettings{}).baudRate, 2400);
    EXPECT_TRUE(port.isOpen());
}

}  // namespace
