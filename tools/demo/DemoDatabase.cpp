#include "DemoDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QUuid>

#include "DemoPlantDay.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/substitute/Substitute.h"
#include "session/WorkstationName.h"

namespace {

QString randomSecret(int length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return out;
}

QString secretFromEnv(const char* name, int length) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? randomSecret(length) : value;
}

// Writes a file readable by its owner only: it holds a secret.
void writePrivateFile(const QString& path, const QByteArray& content) {
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(content) != content.size())
        throw db::DbError(
            QStringLiteral("Não foi possível gravar %1: %2").arg(path, f.errorString()));
}

void removeSqliteFiles(const QString& folder) {
    QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*.db"), QStringLiteral("*.db-journal")}, QDir::Files))
        dir.remove(name);
}

}  // namespace

DemoResult createDemoDatabase(const DemoOptions& options) {
    QElapsedTimer timer;
    timer.start();
    if (!QDir().mkpath(options.folder))
        throw db::DbError(QStringLiteral("Não foi possível criar a pasta %1.").arg(options.folder));
    const QString folder = QDir(options.folder).absolutePath();
    const bool sqlite = options.postgresServer.isEmpty();

    db::ConnectionParams ownerParams;
    if (sqlite) {
        removeSqliteFiles(folder);
        ownerParams.serverName = QStringLiteral("sqlite:") + folder;
    } else {
        ownerParams.serverName = options.postgresServer;
        ownerParams.userName = options.ownerUser;
        ownerParams.password = qEnvironmentVariable("ZELTA_OWNER_PASSWORD");
        db::recreatePostgresDatabase(ownerParams);
    }

    const QString rolePassword = secretFromEnv("ZELTA_ROLE_PASSWORD", 29);
    // A lower-case demo password is easy to type at the line's login; ZELTA_PASSWORD may give
    // any other, taken as typed.
    const QString given = qEnvironmentVariable("ZELTA_PASSWORD");
    const QString userPassword = given.isEmpty() ? randomSecret(16).toLower() : given;
    {
        db::Database owner(QStringLiteral("demo-owner-") +
                           QUuid::createUuid().toString(QUuid::Id128));
        db::openSubstituteOwner(owner, ownerParams, true);
        db::createSubstituteSchema(owner);
        db::setSubstituteRolePassword(owner, rolePassword);
        db::addSubstituteUser(owner, QLatin1String(kDemoUser), userPassword);
        PlantDayOptions day;
        day.today = QDate::currentDate();
        day.workstation = NomeEstacaoTrabalho();
        day.historyDays = options.historyDays;
        day.carcassesPerDay = options.carcassesPerDay;
        day.carcassesToday = options.carcassesToday;
        day.traceServiceUrl = options.traceServiceUrl;
        fillDemoPlant(owner, day);
        // A plant in use has its planner statistics; a freshly loaded one has none, and
        // PostgreSQL then scans the whole history for one day's rows. SQLite is left without:
        // its statistics know nothing of date ranges and lead it away from the day indexes.
        if (owner.backend() == db::Backend::Postgres)
            owner.exec(QStringLiteral("ANALYZE"));
    }

    // The demo workstation's printers are files in the demo folder, so a newcomer can read the
    // labels a save prints (each job is appended to the file).
    const QDir labelsDir(QDir(folder).filePath(QStringLiteral("etiquetas")));
    QDir().mkpath(labelsDir.path());
    writePrivateFile(
        QDir(folder).filePath(QStringLiteral("zelta.ini")),
        QStringLiteral("[Banco]\nSenhaPapel=%1\n\n[Impressoras]\nLPT1=%2\nLPT2=%3\nPRN=%4\n")
            .arg(rolePassword, labelsDir.filePath(QStringLiteral("LPT1.txt")),
                 labelsDir.filePath(QStringLiteral("LPT2.txt")),
                 labelsDir.filePath(QStringLiteral("PRN.txt")))
            .toUtf8());
    DemoResult result;
    result.connectionText =
        QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=%4\n")
            .arg(sqlite ? ownerParams.serverName : options.postgresServer, QLatin1String(kDemoUser),
                 userPassword)
            .arg(kDemoCompany);
    writePrivateFile(QDir(folder).filePath(QStringLiteral("conexao.txt")),
                     result.connectionText.toUtf8());
    result.summary = QStringLiteral("banco de demonstração criado em %1 (%2) em %3 ms")
                         .arg(folder, sqlite ? QStringLiteral("SQLite") : options.postgresServer)
                         .arg(timer.elapsed());
    return result;
}
