/*
 * Gives each test a private plant database on SQLite or PostgreSQL and removes it afterwards.
 * PlantTest::SetUp decides whether the requested backend can run and then builds a TestPlant. On
 * SQLite the plant creates schema, role password and operator in a temporary folder; on PostgreSQL
 * it copies a template database that already holds them. Both paths leave an owner connection open
 * and a server name from which the operator's login is built. The settings file is put in place
 * before either database is touched.
 */
#include "TestPlant.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUuid>
#include <atomic>

#include "SecretFile.h"
#include "db/Query.h"
#include "db/substitute/Substitute.h"

namespace {

std::atomic<int> g_counter{0};

QString pgHost() {
    return qEnvironmentVariable("ZELTA_TEST_PG_HOST");
}

db::ConnectionParams superuser(const QString& database) {
    db::ConnectionParams p;
    p.serverName = QStringLiteral("postgresql:///%1?host=%2").arg(database, pgHost());
    p.userName = QLatin1Char('"') +
                 qEnvironmentVariable("ZELTA_TEST_PG_SUPERUSER", QStringLiteral("postgres")) +
                 QLatin1Char('"');
    return p;
}

// The UUID is 32 hex digits without braces or hyphens, so connection names do not collide, even
// between plants alive together.
QString uniqueName(const char* prefix) {
    return QStringLiteral("%1-%2").arg(QLatin1String(prefix),
                                       QUuid::createUuid().toString(QUuid::Id128));
}

// The schema's fingerprint: a run's processes share one template per schema version.
QString schemaFingerprint() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QDirIterator it(QStringLiteral(":/schema"), QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    // QDirIterator promises no order, so without the sort the same schema could hash differently
    // in two processes.
    files.sort();
    for (const QString& f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    // Twelve lower-case hex digits keep the name short and let it stand unquoted in SQL, where
    // PostgreSQL folds identifiers to lower case.
    return QString::fromLatin1(hash.result().toHex().left(12));
}

// The template database every PostgreSQL test copies: the schema is built once per run, by
// whichever test process comes first, under an advisory lock the others wait on.
QString postgresTemplate() {
    // Later calls in the process return the stored name. If the build throws, the static stays
    // uninitialised and the next call tries again.
    static const QString name = [] {
        const QString tpl = QStringLiteral("zelta_tpl_") + schemaFingerprint();
        db::Database admin(uniqueName("tpl-admin"));
        admin.setParams(superuser(QStringLiteral("postgres")));
        admin.open();
        admin.exec(QStringLiteral("SELECT pg_advisory_lock(740215)"));
        // Asked only once the lock is held, so a process that waited finds the finished template
        // and skips the build.
        const bool ready =
            db::scalar(admin, QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = :n"),
                       {{QStringLiteral("n"), tpl}})
                .toInt() > 0;
        if (!ready) {
            // Built under another name and renamed last: an interrupted build leaves only the _wip
            // database, which the check above does not take for a template.
            const QString building = tpl + QStringLiteral("_wip");
            db::recreatePostgresDatabase(superuser(building));
            {
                // The owner's scope ends before the rename, because PostgreSQL refuses to rename a
                // database that has open sessions.
                db::Database owner(uniqueName("tpl-owner"));
                db::openSubstituteOwner(owner, superuser(building), false);
                db::createSubstituteSchema(owner);
                db::setSubstituteRolePassword(owner, QLatin1String(kTestRolePassword));
                db::addSubstituteUser(owner, QLatin1String(kTestUser),
                                      QLatin1String(kTestPassword));
            }
            admin.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, tpl));
        }
        admin.exec(QStringLiteral("SELECT pg_advisory_unlock(740215)"));
        return tpl;
    }();
    return name;
}

}  // namespace

// Becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores.
std::string backendName(const ::testing::TestParamInfo<TestBackend>& info) {
    return info.param == TestBackend::Sqlite ? "Sqlite" : "Postgres";
}

QString TestPlant::settingsFile() {
    // Removed with the process's statics: a run leaves no role password behind.
    static const SecretFile file(QStringLiteral("zelta.ini"),
                                 QByteArray("[Banco]\nSenhaPapel=") + kTestRolePassword + "\n");
    // Runs once per process, after the file exists; later calls leave ZELTA_INI as they find it,
    // including a value a test has set.
    static const bool pointed = [] {
        qputenv("ZELTA_INI", QFile::encodeName(file.path()));
        return true;
    }();
    Q_UNUSED(pointed);
    return file.path();
}

QString TestPlant::postgresUnavailable() {
    if (pgHost().isEmpty())
        return QStringLiteral("ZELTA_TEST_PG_HOST is not set (run scripts/test.sh)");
    return {};
}

TestPlant::TestPlant(TestBackend backend) : backend_(backend) {
    settingsFile();
    owner_ = std::make_unique<db::Database>(uniqueName("plant-owner"));
    if (backend == TestBackend::Sqlite) {
        folder_ = std::make_unique<QTemporaryDir>();
        serverName_ = QStringLiteral("sqlite:") + folder_->path();
        db::ConnectionParams p;
        p.serverName = serverName_;
        db::openSubstituteOwner(*owner_, p, true);
        db::createSubstituteSchema(*owner_);
        db::setSubstituteRolePassword(*owner_, QLatin1String(kTestRolePassword));
        db::addSubstituteUser(*owner_, QLatin1String(kTestUser), QLatin1String(kTestPassword));
        return;
    }
    const QString tpl = postgresTemplate();
    // The process id separates test processes and the counter the plants within one: process 4321
    // makes zt_4321_1, then zt_4321_2.
    pgDatabase_ = QStringLiteral("zt_%1_%2").arg(getpid()).arg(++g_counter);
    {
        db::Database admin(uniqueName("plant-admin"));
        admin.setParams(superuser(QStringLiteral("postgres")));
        admin.open();
        admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(pgDatabase_, tpl));
    }
    serverName_ = QStringLiteral("postgresql:///%1?host=%2").arg(pgDatabase_, pgHost());
    db::openSubstituteOwner(*owner_, superuser(pgDatabase_), false);
}

TestPlant::~TestPlant() {
    // Closed first, so that the plant's own connection is gone before its database is dropped or
    // its SQLite folder deleted.
    owner_.reset();
    if (!pgDatabase_.isEmpty()) {
        try {
            db::Database admin(uniqueName("plant-admin"));
            admin.setParams(superuser(QStringLiteral("postgres")));
            admin.open();
            // FORCE ends sessions still open on the database, which would otherwise make the drop
            // fail.
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase_));
        } catch (const std::exception&) {
            // The cluster goes away with the test run; a leftover database harms nothing.
        }
    }
}

db::ConnectionParams TestPlant::login(const QString& company) const {
    db::ConnectionParams p;
    p.serverName = serverName_;
    p.userName = QLatin1String(kTestUser);
    p.password = QLatin1String(kTestPassword);
    // An empty company leaves the key out altogether, rather than passing an empty value;
    // connectionText does the same.
    if (!company.isEmpty())
        p.extra.insert(QStringLiteral("DEFAULT COMPANY"), company);
    return p;
}

QString TestPlant::connectionText(const QString& company) const {
    QString text = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n")
                       .arg(serverName_, QLatin1String(kTestUser), QLatin1String(kTestPassword));
    if (!company.isEmpty())
        text += QStringLiteral("DEFAULT COMPANY=%1\r\n").arg(company);
    return text;
}

void PlantTest::SetUp() {
    if (GetParam() == TestBackend::Postgres) {
        const QString why = TestPlant::postgresUnavailable();
        if (!why.isEmpty()) {
            // FAIL and GTEST_SKIP both return from here, so plant_ stays null and a derived SetUp
            // must check for either before calling plant().
            if (qEnvironmentVariableIsSet("ZELTA_TEST_REQUIRE_PG"))
                FAIL() << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
    }
    plant_ = std::make_unique<TestPlant>(GetParam());
}
