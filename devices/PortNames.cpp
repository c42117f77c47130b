/*
 * Turns a port name into a device path by trying several sources in turn and returning at the
 * first that gives one. The environment is asked first, so an override wins even over a name that
 * is already a path. A blank name gives an empty string.
 */
#include "PortNames.h"

#include <QRegularExpression>
#include <QSettings>

#include "session/InstallationSettings.h"

QString portOverrideVariable(const QString& portName) {
    QString name = portName.trimmed().toUpper();
    // The ASCII test is needed because isLetterOrNumber also accepts accented letters.
    // "/dev/ttyS0" gives ZELTA_PORTA__DEV_TTYS0.
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = QLatin1Char('_');
    return QStringLiteral("ZELTA_PORTA_") + name;
}

QString devicePathForPort(const QString& portName) {
    const QString name = portName.trimmed();
    if (name.isEmpty())
        return QString();
    const QString overridden =
        qEnvironmentVariable(portOverrideVariable(name).toLocal8Bit().constData());
    if (!overridden.isEmpty())
        return overridden;
#ifdef Q_OS_WIN
    return name;
#else
    if (name.contains(QLatin1Char('/')))
        return name;

    QSettings installation(installationSettingsPath(), QSettings::IniFormat);
    installation.beginGroup(QStringLiteral("Portas"));
    for (const QString& key : installation.childKeys()) {
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QString mapped = installation.value(key).toString().trimmed();
        if (!mapped.isEmpty())
            return mapped;
    }

    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // COM3 gives /dev/ttyS2, as the device numbers start at 0. COM0 and COM03 do not match and go
    // on to the last rule.
    const QRegularExpressionMatch m = com.match(name);
    if (m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return QStringLiteral("/dev/") + name;
#endif
}
