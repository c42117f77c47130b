/*
 * Checks how a port name turns into a device path: a path passes unchanged, otherwise an
 * environment variable wins over the installation's ini file, and a built-in rule comes last.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "DeviceTestSupport.h"
#include "devices/PortNames.h"

namespace {

TEST(PortNamesTest, NamesMapToDevicesThroughOverrideSettingsAndDefaults) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("zelta.ini"));
    {
        // The inner scope closes the file, so its text is on disk before the first lookup.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Portas]\nCom1=/dev/ttyUSB0\nLEITOR=/dev/ttyACM0\nCOM5=\n");
    }
    const ScopedEnv settings("ZELTA_INI", ini);
    const ScopedEnv override("ZELTA_PORTA_COM2", QStringLiteral("/dev/pts/7"));

    const struct {
        const char* name;
        const char* device;
    } cases[] = {
        {"/dev/pts/5", "/dev/pts/5"},  // already a path
        {"COM1", "/dev/ttyUSB0"},      // installation setting, key in any case
        {"com1", "/dev/ttyUSB0"},     {"leitor", "/dev/ttyACM0"},
        {"COM2", "/dev/pts/7"},                                // the environment comes first
        {"com2", "/dev/pts/7"},       {"COM3", "/dev/ttyS2"},  // on-board ports count from zero
        {"COM5", "/dev/ttyS4"},                                // an empty setting is no setting
        {"COM12", "/dev/ttyS11"},     {" COM3 ", "/dev/ttyS2"},
        {"ttyUSB1", "/dev/ttyUSB1"},  {"", ""},
    };
    // Blanks around a name are dropped, a bare device name gains /dev/, and an empty name stays
    // empty.
    for (const auto& c : cases)
        EXPECT_EQ(devicePathForPort(QString::fromLatin1(c.name)), QString::fromLatin1(c.device))
            << c.name;
}

TEST(PortNamesTest, OverrideVariableNamesAreShellSafe) {
    // Letters are upper-cased and each slash becomes an underscore, so a leading slash gives two
    // in a row after the prefix.
    EXPECT_EQ(portOverrideVariable(QStringLiteral("com1")), QStringLiteral("ZELTA_PORTA_COM1"));
    EXPECT_EQ(portOverrideVariable(QStringLiteral("/dev/pts/5")),
              QStringLiteral("ZELTA_PORTA__DEV_PTS_5"));
}

}  // namespace
