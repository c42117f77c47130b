/*
 * Reads the installation's INI file. Each reader builds its own QSettings on the path from
 * installationSettingsPath, so no state is shared and the calls can come in any order. A missing
 * password is an error, while the other settings fall back to a default.
 */
#include "InstallationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "SessionError.h"

QString installationSettingsPath() {
    const QString fromEnv = qEnvironmentVariable("ZELTA_INI");
    // A variable that is set but empty counts as unset.
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zelta.ini"));
}

QString installationRolePassword() {
    const QSettings settings(installationSettingsPath(), QSettings::IniFormat);
    const QString password = settings.value(QStringLiteral("Banco/SenhaPapel")).toString();
    if (password.isEmpty())
        throw SessionError(QStringLiteral("A senha do papel ZELTA_USER não está configurada em %1 "
                                          "([Banco] SenhaPapel).")
                               .arg(installationSettingsPath()));
    return password;
}

QString installationSoundFile(const QString& kind) {
    const QSettings settings(installationSettingsPath(), QSettings::IniFormat);
    // kind serves as both key and file name: "Erro" reads Sons/Erro and falls back to
    // C:/Work/Erro.wav. The fallback applies only when the key is absent; a key present with no
    // value gives an empty path.
    return settings
        .value(QStringLiteral("Sons/") + kind, QStringLiteral("C:/Work/%1.wav").arg(kind))
        .toString();
}

QString installationTraceCaFile() {
    const QString path = installationSettingsPath();
    const QSettings settings(path, QSettings::IniFormat);
    const QString caFile =
        settings.value(QStringLiteral("Rastreabilidade/CertificadoCA")).toString().trimmed();
    // Joining an empty name to the folder would give the folder itself instead of "none".
    if (caFile.isEmpty())
        return {};
    // filePath leaves an absolute path unchanged; "ca.pem" with settings in D:/cfg/zelta.ini
    // becomes D:/cfg/ca.pem.
    return QFileInfo(path).dir().filePath(caFile);
}

bool installationTraceOutbox() {
    const QSettings settings(installationSettingsPath(), QSettings::IniFormat);
    const QString value = settings.value(QStringLiteral("Rastreabilidade/FilaDeEnvio"))
                              .toString()
                              .trimmed()
                              .toLower();
    // Already trimmed and lower-cased, so " SIM " counts; other values, such as "2", mean off.
    return value == QLatin1String("1") || value == QLatin1String("true") ||
           value == QLatin1String("sim");
}
