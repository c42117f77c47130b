#pragma once
// The one place where a printer port name of the workstation row becomes a place to write.
//
// The names every printer selector offers are the Windows ones: PRN, TSPRN, LPT1-3, COM1-3.
// TSPRN is always the default printer (a text document). Any other name resolves, in order:
//  1. the environment variable ZELTA_IMPRESSORA_<NAME> (NAME upper-cased, characters other
//     than letters and digits as "_"), so tests and the host's script mode can redirect a port;
//  2. the installation settings file, section [Impressoras], key equal to the name in any
//     case: LPT1=/dev/usb/lp0 or LPT2=tcp://10.1.2.3:9100;
//  3. on Windows the name itself (the system knows PRN, LPT1, COM1 and shared printers);
//     elsewhere PRN and LPTn are the parallel printers /dev/lp0 and /dev/lp<n-1>, COMn the
//     serial port /dev/ttyS<n-1>, and any other value is a file or device path as written.
// A value of the form tcp://host[:port] is a network label printer (raw, port 9100 unless
// given), wherever it came from.

#include <QString>
#include <QStringList>

namespace labels {

struct PrinterTarget {
    enum class Kind { DefaultPrinter, File, Network };
    Kind kind = Kind::File;
    QString path;  // File
    QString host;  // Network
    quint16 port = 0;

    bool operator==(const PrinterTarget&) const = default;
};

inline constexpr quint16 kRawPrintingPort = 9100;

// The port names of the printer selectors, in the order they are offered.
const QStringList& printerPortNames();

QString printerOverrideVariable(const QString& portName);

// Throws LabelError for an empty name or a tcp:// value without a host or with a bad port.
PrinterTarget resolvePrinterPort(const QString& portName, const QString& settingsPath);
// The same with the installation's settings file.
PrinterTarget resolvePrinterPort(const QString& portName);

}  // namespace labels
