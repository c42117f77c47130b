// "PORT.INI" as a person may have edited it: the whole input is the file. Whatever it holds,
// loading keeps every setting within what a serial port takes, and what was loaded, saved and
// loaded again comes back the same.

#include <QFile>
#include <QTemporaryDir>

#include "FuzzInput.h"
#include "devices/PortSettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PORT.INI"));
    const QString again = dir.filePath(QStringLiteral("again.ini"));
    {
        QFile out(file);
        FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const PortSettings base;
    const PortSettings loaded = loadPortSettings(file, base);
    FUZZ_CHECK(!loaded.name.isEmpty() && loaded.name == loaded.name.trimmed());
    FUZZ_CHECK(loaded.baudRate > 0);
    FUZZ_CHECK(loaded.dataBits >= QSerialPort::Data5 && loaded.dataBits <= QSerialPort::Data8);

    QFile::remove(again);
    FUZZ_CHECK(savePortSettings(loaded, again));
    PortSettings other;
    other.name = QStringLiteral("COM9");
    other.baudRate = 1;
    other.dataBits = QSerialPort::Data5;
    other.stopBits = QSerialPort::OneAndHalfStop;
    other.parity = QSerialPort::MarkParity;
    other.flowControl = QSerialPort::SoftwareControl;
    FUZZ_CHECK(loadPortSettings(again, other) == loaded);

    // The device row's stop-bit column, read from the same text.
    (void)stopBitsFromRow(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .toDouble());
    return 0;
}
