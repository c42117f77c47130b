/*
 * Picks the station's name from the ClientName environment variable or, failing that, the host
 * name cut at its first dot.
 */
#include "WorkstationName.h"

#include <QSysInfo>

QString chooseWorkstationName(const QString& clientName, const QString& computerName) {
    const QString trimmed = clientName.trimmed();
    // An unset variable arrives as empty text and so gives the computer name, as does "PC1", which
    // has fewer than four characters.
    const bool useComputer = trimmed.isEmpty() || trimmed == QLatin1String("Console") ||
                             trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4 ||
                             clientName.contains(QLatin1Char('?')) ||
                             clientName.contains(QChar(0x00FF));
    return (useComputer ? computerName : clientName).toUpper();
}

QString NomeEstacaoTrabalho() {
    // The computer name is read as Windows gives it: at most 15 characters.
    const QString computer = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15);
    return chooseWorkstationName(qEnvironmentVariable("ClientName"), computer);
}
