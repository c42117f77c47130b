// The data module's connection: session statements on every connect, company switch.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ScopedEnv.h"
#include "TestPlant.h"
#include "db/DbError.h"
#include "db/PasswordHash.h"
#include "db/Query.h"
#include "db/substitute/Substitute.h"
#include "session/GlobalLibrary.h"
#include "session/SessionError.h"
#include "session/SharedRoutines.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own library and makes
// the connection itself.
class SessionTest : public PlantTest {
  protected:
    TGlobal_Library data;
};

TEST_P(SessionTest, TheSessionCompanyIsTheDefaultCompanyOrZero) {
    struct Case {
        const char* company;
        int expected;
    } cases[] = {{"3", 3}, {"", 0}, {"abc", 0}, {" 12 ", 12}};
    // The same library connects again for each case, so the 0 expected after company 3 also shows
    // that no earlier company stays behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        data.connectFromHostText(plant().connectionText(QString::fromUtf8(c.company)));
        EXPECT_EQ(EmpresaAtual(data.DBXConnection), c.expected);
    }
    // SetEmpresa changes the running session only. The 12 expected after reopening comes from the
    // last case of the loop, not from this 7.
    data.SetEmpresa(7);
    EXPECT_EQ(EmpresaAtual(data.DBXConnection), 7);
    // A reconnection runs the session statements again, with the last text's company.
    data.DBXConnection.open();
    EXPECT_EQ(EmpresaAtual(data.DBXConnection), 12);
}

TEST_P(SessionTest, TheUserIsTheLoginInUpperCase) {
    QString text = plant().connectionText();
    // The login is sent in lower case, and the session must still report the upper-case name.
    text.replace(QLatin1String(kTestUser), QStringLiteral("operador"));
    data.connectFromHostText(text);
    EXPECT_EQ(UsuarioAtual(data.DBXConnection), QLatin1String(kTestUser));
}

TEST_P(SessionTest, AWrongOrMissingRolePasswordRefusesTheConnection) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("zelta.ini"));
    // The role password is read from the file that ZELTA_INI names, so this test can spoil and
    // remove its own copy without touching the fixture's.
    const ScopedEnv settings("ZELTA_INI", ini);

    {
        // The inner block closes the file, which puts its content on disk before the connection
        // reads it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Banco]\nSenhaPapel=ERRADA0000000000000000000000\n");
    }
    try {
        data.connectFromHostText(plant().connectionText());
        FAIL() << "connected with a wrong role password";
    } catch (const db::DbError& e) {
        // The message names the role that was refused but must not repeat the password that was
        // tried.
        EXPECT_TRUE(e.message().contains(QStringLiteral("ZELTA_USER")));
        EXPECT_FALSE(e.message().contains(QStringLiteral("ERRADA")));
    }
    EXPECT_FALSE(data.DBXConnection.isOpen());

    // Without the file there is no role password to try, which is a SessionError and not a
    // database error. In both cases the connection must end up closed, not open without the role.
    QFile::remove(ini);
    EXPECT_THROW(data.connectFromHostText(plant().connectionText()), SessionError);
    EXPECT_FALSE(data.DBXConnection.isOpen());
}

// The role password never reaches the server: the session answers a one-time challenge with a
// proof, so statement text (server log, pg_stat_activity) holds nothing worth reading, and a
// proof seen there does not open another session.
TEST_P(SessionTest, TheRolePasswordNeverReachesTheServer) {
    // Stays empty on SQLite, which has no server log; the log check below is then skipped.
    QString serverLog;
    qint64 logStart = 0;
    if (GetParam() == TestBackend::Postgres) {
        serverLog = qEnvironmentVariable("ZELTA_TEST_PG_HOST") + QStringLiteral("/server.log");
        // Remembers the log's size, so only what this test causes is searched later.
        logStart = QFileInfo(serverLog).size();
        const QString database =
            plant().serverName().section(QLatin1Char('/'), 3).section(QLatin1Char('?'), 0, 0);
        // ALTER DATABASE reaches only sessions opened afterwards. The owner's session is already
        // open and is about to create the user, so it needs the SET of its own.
        plant().owner().exec(
            QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(database));
        plant().owner().exec(QStringLiteral("SET log_statement = 'all'"));
    }
    // A login user made now: the server gets its SCRAM secret, not the password.
    const QString newcomer = QStringLiteral("Outra-Senha-de-Teste-8");
    db::addSubstituteUser(plant().owner(), QStringLiteral("CAPATAZ"), newcomer);
    QString login = plant().connectionText();
    data.connectFromHostText(login.replace(QLatin1String(kTestUser), QStringLiteral("CAPATAZ"))
                                 .replace(QLatin1String(kTestPassword), newcomer));
    db::Database& c = data.DBXConnection;
    if (!serverLog.isEmpty()) {
        QFile log(serverLog);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << serverLog.toStdString();
        log.seek(logStart);
        const QByteArray text = log.readAll();
        // Proves first that statements are logged at all; on an empty log the two checks for
        // absent passwords would pass without showing anything.
        EXPECT_TRUE(text.toLower().contains("set_role_zelta_user")) << "statements are not logged";
        EXPECT_FALSE(text.contains(kTestRolePassword));
        EXPECT_FALSE(text.contains(newcomer.toLatin1()));
    }

    const QString challengeSql = c.dialect().roleChallenge();
    const QString enable = c.dialect().enableRole(QString());
    // The server answers with "salt:nonce". Each call asks for a new nonce, which replaces the one
    // before.
    auto challenge = [&] {
        const QStringList parts = db::scalar(c, challengeSql).toString().split(QLatin1Char(':'));
        return std::pair{parts.value(0).toLatin1(), parts.value(1).toLatin1()};
    };
    // Turns a refusal into false and checks on the way that the message names the role.
    auto answer = [&](const QByteArray& proof) {
        try {
            c.exec(enable, {{QStringLiteral("prova"), QString::fromLatin1(proof)}});
            return true;
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("ZELTA_USER")))
                << e.message().toStdString();
            return false;
        }
    };
    const QString role = QLatin1String(kTestRolePassword);
    auto [salt, nonce] = challenge();
    const QByteArray proof = db::roleProof(role, salt, nonce);
    // The first answer uses up the nonce, so the same proof fails on the second try.
    EXPECT_TRUE(answer(proof));
    EXPECT_FALSE(answer(proof)) << "a spent nonce took the same proof again";
    std::tie(salt, nonce) = challenge();
    EXPECT_FALSE(answer(proof)) << "an old proof answered a new nonce";
    // Each further attempt starts from a new challenge, so a refusal is due to the proof itself
    // and not to a spent nonce.
    std::tie(salt, nonce) = challenge();
    EXPECT_FALSE(answer(role.toLatin1())) << "the password itself was taken as a proof";
    std::tie(salt, nonce) = challenge();
    EXPECT_FALSE(answer(db::roleProof(QStringLiteral("ERRADA"), salt, nonce)));
    // After all the refusals a correct proof is still accepted: failed attempts do not lock the
    // role.
    std::tie(salt, nonce) = challenge();
    EXPECT_TRUE(answer(db::roleProof(role, salt, nonce)));
}

TEST_P(SessionTest, ServerClockFollowsTheSubstituteOffset) {
    // The offset is 10800 seconds. The two clocks are read one after the other and may differ by a
    // fraction, hence the tolerance of two seconds.
    db::setSubstituteClockOffset(plant().owner(), 3 * 3600);
    data.connectFromHostText(plant().connectionText());
    const qint64 ahead = QDateTime::currentDateTime().secsTo(DataHoraServidor(data.DBXConnection));
    EXPECT_NEAR(static_cast<double>(ahead), 3 * 3600.0, 2.0);
}

INSTANTIATE_ON_BOTH_BACKENDS(SessionTest);

}  // namespace
