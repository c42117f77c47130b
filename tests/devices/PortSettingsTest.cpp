/*
 * Checks the two sources of a port's settings: the reader columns of a database row, applied by
 * aplicaColunasLeitor, and the PORT.INI file, written and read by savePortSettings and
 * loadPortSettings. Both work on top of settings the port already has, so most tests start from
 * known values and check which are replaced and which are kept.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "devices/PortSettings.h"
#include "devices/PortSettingsStore.h"

namespace {

// A row's reader columns, followed by the settings expected once they have been applied.
struct RowCase {
    const char* what;
    int baud;
    int dataBits;
    double stopBits;
    TParidadePeriferico parity;
    TControleFluxo flow;
    qint32 expectedBaud;
    QSerialPort::DataBits expectedDataBits;
    QSerialPort::StopBits expectedStopBits;
    QSerialPort::Parity expectedParity;
    QSerialPort::FlowControl expectedFlow;
};

// The port had 4800 baud and 7 data bits before the row was applied.
TEST(PortSettingsTest, ReaderColumnsChangeOnlyWhatAReaderCanHave) {
    using S = QSerialPort;
    // An unsupported rate or data-bit count keeps the old setting, but stop bits always change: 1
    // and 1.5 are taken as such and anything else, 0 included, means two. In tenths, 2.15e8 is
    // 2,150,000,000, just above the largest 32-bit int, 2,147,483,647.
    const RowCase cases[] = {
        {"reader rates apply", 19200, 8, 1, ppNenhum, cfNenhum, 19200, S::Data8, S::OneStop,
         S::NoParity, S::NoFlowControl},
        {"14400 is a reader rate", 14400, 8, 1, ppNenhum, cfNenhum, 14400, S::Data8, S::OneStop,
         S::NoParity, S::NoFlowControl},
        {"115200 keeps the rate", 115200, 8, 1, ppPar, cfNenhum, 4800, S::Data8, S::OneStop,
         S::EvenParity, S::NoFlowControl},
        {"empty columns", 0, 0, 0, ppEspaco, cfNenhum, 4800, S::Data7, S::TwoStop, S::SpaceParity,
         S::NoFlowControl},
        {"nine data bits keep the setting", 9600, 9, 2, ppImpar, cfHardware, 9600, S::Data7,
         S::TwoStop, S::OddParity, S::HardwareControl},
        {"five data bits, one and a half stop bits", 2400, 5, 1.5, ppMarca, cfSoftware, 2400,
         S::Data5, S::OneAndHalfStop, S::MarkParity, S::SoftwareControl},
        {"three stop bits mean two", 38400, 6, 3, ppNenhum, cfNenhum, 38400, S::Data6, S::TwoStop,
         S::NoParity, S::NoFlowControl},
        // Found by fuzzing: values whose tenths do not fit an int (undefined when rounded).
        {"a huge stop-bits value means two", 9600, 8, 2.15e8, ppNenhum, cfNenhum, 9600, S::Data8,
         S::TwoStop, S::NoParity, S::NoFlowControl},
        {"a negative huge one too", 9600, 8, -1e300, ppNenhum, cfNenhum, 9600, S::Data8, S::TwoStop,
         S::NoParity, S::NoFlowControl},
        {"not a number too", 9600, 8, std::nan(""), ppNenhum, cfNenhum, 9600, S::Data8, S::TwoStop,
         S::NoParity, S::NoFlowControl},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        PortSettings s;
        // Starting values chosen to be recognisable: no case asks for 4800, so finding it
        // afterwards means that the rate was kept.
        s.baudRate = 4800;
        s.dataBits = S::Data7;
        TParametrizacaoPeriferico row;
        row.Parametrizado = true;
        row.PortaComunicacaoLeitor = QStringLiteral("COM3");
        row.BitsSegundosLeitor = c.baud;
        row.BitsDadosLeitor = c.dataBits;
        row.BitsParadaLeitor = c.stopBits;
        row.ParidadeLeitor = c.parity;
        row.ControleFluxoLeitor = c.flow;
        aplicaColunasLeitor(s, row);
        EXPECT_EQ(s.name, QStringLiteral("COM3"));
        EXPECT_EQ(s.baudRate, c.expectedBaud);
        EXPECT_EQ(s.dataBits, c.expectedDataBits);
        EXPECT_EQ(s.stopBits, c.expectedStopBits);
        EXPECT_EQ(s.parity, c.expectedParity);
        EXPECT_EQ(s.flowControl, c.expectedFlow);
    }
}

// Each test gets its own temporary folder, and PORT.INI does not exist in it until the test writes
// or saves it.
class PortIniTest : public ::testing::Test {
  protected:
    QString file() const { return dir.filePath(QStringLiteral("PORT.INI")); }
    // Returns nothing because ASSERT_TRUE needs a void function. The file is closed on return, so
    // the text can be read back at once.
    void write(const QByteArray& text) const {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

TEST_F(PortIniTest, EverySettingSurvivesTheFileInTheDocumentedLayout) {
    PortSettings s;
    s.name = QStringLiteral("COM4");
    s.baudRate = 19200;
    s.dataBits = QSerialPort::Data7;
    s.stopBits = QSerialPort::OneAndHalfStop;
    s.parity = QSerialPort::OddParity;
    s.flowControl = QSerialPort::SoftwareControl;
    ASSERT_TRUE(savePortSettings(s, file()));
    // Loaded over default settings, so a changed value that never reached the file would come back
    // as its default and fail here.
    EXPECT_EQ(loadPortSettings(file(), PortSettings{}), s);

    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The file spells odd parity "Impar", without the accent that the database column requires.
    for (const char* line : {"[PortaLeitor]", "Porta=COM4", "Velocidade=19200", "BitsDados=7",
                             "BitsParada=1.5", "Paridade=Impar", "ControleFluxo=Software"})
        EXPECT_TRUE(text.contains(line)) << line << " in\n" << text.toStdString();
}

TEST_F(PortIniTest, MissingOrUnreadableValuesKeepWhatThePortHad) {
    PortSettings base;
    base.name = QStringLiteral("COM2");
    base.baudRate = 4800;
    EXPECT_EQ(loadPortSettings(file(), base), base) << "no file";

    // Three stop bits keep the old value here, whereas in a database row they mean two. Empty
    // values count as missing.
    write(
        "[PortaLeitor]\nPorta=\nVelocidade=rapida\nBitsDados=9\nBitsParada=3\n"
        "Paridade=qualquer\nControleFluxo=\n");
    EXPECT_EQ(loadPortSettings(file(), base), base);
}

// Qt's own INI reading decodes "@Variant(...)" values; a damaged one made it try to allocate
// 20 GB. Every value is read as the text it is, and another section of the file survives a save.
TEST_F(PortIniTest, ValuesAreReadAsTextNeverDecoded) {
    write(
        "[Outra]\nChave=\"com aspas\"\n[PortaLeitor]\n"
        "Velocidade=@Variant(\\0\\0\\0\\t(\\0\\0\\0\\x2\\0\\0K\\0)\n"
        "Porta=\\x40Variant(\\0\\0\\0\\x2\\0\\0K\\0)\nBitsDados=7\n; comentario\n");
    PortSettings base;
    base.baudRate = 4800;
    // The rate is no number when read as text, so 4800 stays. The name is taken literally, with
    // its \x40 not turned into an @ sign.
    const PortSettings s = loadPortSettings(file(), base);
    EXPECT_EQ(s.baudRate, 4800);
    EXPECT_EQ(s.name, QStringLiteral("\\x40Variant(\\0\\0\\0\\x2\\0\\0K\\0)"));
    EXPECT_EQ(s.dataBits, QSerialPort::Data7);

    ASSERT_TRUE(savePortSettings(s, file()));
    // The backslashes in the name must survive being written and read again.
    EXPECT_EQ(loadPortSettings(file(), PortSettings{}), s);
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The foreign section is kept, but its value is written back without the quotes.
    EXPECT_TRUE(f.readAll().contains("[Outra]\nChave=com aspas\n"));
}

TEST_F(PortIniTest, AHandEditedFileMayUseAccentsAndAnyCase) {
    write("[PortaLeitor]\nPorta=COM4\nParidade=ESPAÇO\nControleFluxo=hardware\nBitsParada=2\n");
    const PortSettings s = loadPortSettings(file(), PortSettings{});
    EXPECT_EQ(s.name, QStringLiteral("COM4"));
    // The file gives no rate, so this is the default of PortSettings.
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.parity, QSerialPort::SpaceParity);
    EXPECT_EQ(s.flowControl, QSerialPort::HardwareControl);
    EXPECT_EQ(s.stopBits, QSerialPort::TwoStop);
}

TEST_F(PortIniTest, AFolderThatCannotBeWrittenIsReportedNotThrown) {
    // PORT.INI is made a plain file and then used as a folder in the path, so the save fails
    // whatever rights the user running the test has.
    write("a file where the folder should be");
    EXPECT_FALSE(savePortSettings(PortSettings{}, file() + QStringLiteral("/PORT.INI")));
}

}  // namespace
