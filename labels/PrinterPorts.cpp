#include "PrinterPorts.h"

#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include "LabelError.h"
#include "session/InstallationSettings.h"

namespace labels {

namespace {

const QString kDefaultPrinterName = QStringLiteral("TSPRN");

PrinterTarget networkTarget(const QString& value) {
    const QUrl url(value, QUrl::StrictMode);
    const int port = url.port(kRawPrintingPort);
    if (!url.isValid() || url.host().isEmpty() || port <= 0 || port > 65535 ||
        !(url.path().isEmpty() || url.path() == QLatin1String("/")))
        throw PrinterError(
            QStringLiteral(
                "Endereço de impressora de rede inválido: \"%1\" (use tcp://host:porta).")
                .arg(value));
    PrinterTarget t;
    t.kind = PrinterTarget::Kind::Network;
    t.host = url.host();
    t.port = static_cast<quint16>(port);
    return t;
}

PrinterTarget fileTarget(const QString& path) {
    PrinterTarget t;
    t.kind = PrinterTarget::Kind::File;
    t.path = path;
    return t;
}

PrinterTarget fromValue(const QString& value) {
    if (value.startsWith(QLatin1String("tcp://"), Qt::CaseInsensitive))
        return networkTarget(value);
    return fileTarget(value);
}

QString fromSettings(const QString& name, const QString& settingsPath) {
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Impressoras"));
    for (const QString& key : settings.childKeys())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return settings.value(key).toString().trimmed();
    return {};
}

#ifndef Q_OS_WIN
// The Windows device names on a machine that has none of them.
QString localDevice(const QString& name) {
    static const QRegularExpression device(
        QStringLiteral("^(PRN|LPT([1-9][0-9]*)|COM([1-9][0-9]*))$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = device.match(name);
    if (!m.hasMatch())
        return name;
    if (!m.captured(3).isEmpty())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(3).toInt() - 1);
    const int lpt = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
    return QStringLiteral("/dev/lp%1").arg(lpt - 1);
}
#endif

}  // namespace

const QStringList& printerPortNames() {
    static const QStringList names = {QStringLiteral("PRN"),  QStringLiteral("TSPRN"),
                                      QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                                      QStringLiteral("LPT3"), QStringLiteral("COM1"),
                                      QStringLiteral("COM2"), QStringLiteral("COM3")};
    return names;
}

QString printerOverrideVariable(const QString& portName) {
    QString name = portName.trimmed().toUpper();
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = QLatin1Char('_');
    return QStringLiteral("ZELTA_IMPRESSORA_") + name;
}

PrinterTarget resolvePrinterPort(const QString& portName, const QString& settingsPath) {
    const QString name = portName.trimmed();
    if (name.isEmpty())
        throw PrinterError(QStringLiteral("Nenhuma porta de impressora informada."));
    // Device names are case-insensitive on Windows, and so is the plant's TSPRN.
    if (name.compare(kDefaultPrinterName, Qt::CaseInsensitive) == 0) {
        PrinterTarget t;
        t.kind = PrinterTarget::Kind::DefaultPrinter;
        return t;
    }
    const QString overridden =
        qEnvironmentVariable(printerOverrideVariable(name).toLocal8Bit().constData()).trimmed();
    if (!overridden.isEmpty())
        return fromValue(overridden);
    const QString configured = fromSettings(name, settingsPath);
    if (!configured.isEmpty())
        return fromValue(configured);
#ifdef Q_OS_WIN
    return fromValue(name);
#else
    return fromValue(localDevice(name));
#endif
}

PrinterTarget resolvePrinterPort(const QString& portName) {
    return resolvePrinterPort(portName, installationSettingsPath());
}

}  // namespace labels
