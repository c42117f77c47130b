/*
 * Works out the station name for the resolution lookup and reads that station's value from its
 * database row. ClientName from the environment is preferred and the host name is the fallback;
 * the query takes whichever station name it is given and limits the row to the session company.
 */
#include "ZebraResolution.h"

#include <QSysInfo>

#include "db/Database.h"
#include "db/Query.h"

namespace labels {

namespace {

constexpr qsizetype kClientNameBuffer = 16;

}  // namespace

// The tests look at the trimmed name, but the untrimmed 15 characters are returned.
// "Workstation-0042" gives "WORKSTATION-004"; "PC7", with three characters, gives the computer
// name.
QString chooseResolutionWorkstationName(const QString& clientName, const QString& computerName) {
    const QString read = clientName.left(kClientNameBuffer - 1);
    const QString trimmed = read.trimmed();
    const bool useComputer = trimmed.isEmpty() || trimmed == QLatin1String("Console") ||
                             trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4;
    return (useComputer ? computerName : read).toUpper();
}

QString NomeEstacaoTrabalhoResolucao() {
    const QString computer = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15);
    return chooseResolutionWorkstationName(qEnvironmentVariable("ClientName"), computer);
}

QString ResolucaoImpressoraZebra(db::Database& db, const QString& estacao) {
    db::Query q(db);
    q.prepare(
        QStringLiteral("select B.RESOLUCAO_IMPRESSORA_ZEBRA from zelta_pcp.parametro_balanca b "
                       "where b.codigo_empresa = %1 and b.estacao = :estacao")
            .arg(db.dialect().sessionCompany()));
    q.bind(QStringLiteral("estacao"), estacao);
    q.exec();
    if (!q.next())
        return QStringLiteral("1");
    const QVariant value = q.value(0);
    return value.isNull() ? QString() : value.toString();
}

}  // namespace labels
