#pragma once
// Settings of one installation that do not live in the database: an INI file, "zelta.ini"
// beside the host executable, or the file named by the ZELTA_INI environment variable.

#include <QString>

QString installationSettingsPath();

// The suite role's password ([Banco] SenhaPapel). Throws SessionError when it is not set; the
// value itself never appears in a message.
QString installationRolePassword();

// The WAV file played for a kind of sound ([Sons] Erro, [Sons] Ok); the plant's usual place
// when the setting is absent.
QString installationSoundFile(const QString& kind);

// The plant's own CA certificate (PEM) that the traceability service's https certificate is
// checked against besides the system's store ([Rastreabilidade] CertificadoCA). A relative
// path is taken from the settings file's folder. Empty when the plant has none.
QString installationTraceCaFile();

// Whether the station keeps its traceability sends in the plant database and delivers them from
// a sender of its own instead of waiting for the service after each save ([Rastreabilidade]
// FilaDeEnvio=1; "true" and "sim" count too). Off when absent.
bool installationTraceOutbox();
