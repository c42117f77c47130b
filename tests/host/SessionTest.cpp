// The data module's connection: session statements on every connect, company switch.
#include <QFile>
#include <QTemporaryDir>

#include "ScopedEnv.h"
#include "TestPlant.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Substitute.h"
#include "host/session/GlobalLibrary.h"
#include "host/session/SessionError.h"
#include "host/session/SharedRoutines.h"

namespace {

class SessionTest : public PlantTest {
  protected:
    TGlobal_Library data;
};

TEST_P(SessionTest, TheSessionCompanyIsTheDefaultCompanyOrZero) {
    struct Case {
        const char* company;
        int expected;
    } cases[] = {{"3", 3}, {"", 0}, {"abc", 0}, {" 12 ", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        data.connectFromHostText(plant().connectionText(QString::fromUtf8(c.company)));
        EXPECT_EQ(EmpresaAtual(data.DBXConnection), c.expected);
    }
    data.SetEmpresa(7);
    EXPECT_EQ(EmpresaAtual(data.DBXConnection), 7);
    // A reconnection runs the session statements again, with the last text's company.
    data.DBXConnection.open();
    EXPECT_EQ(EmpresaAtual(data.DBXConnection), 12);
}

TEST_P(SessionTest, TheUserIsTheLoginInUpperCase) {
    QString text = plant().connectionText();
    text.replace(QLatin1String(kTestUser), QStringLiteral("operador"));
    data.connectFromHostText(text);
    EXPECT_EQ(UsuarioAtual(data.DBXConnection), QLatin1String(kTestUser));
}

TEST_P(SessionTest, AWrongOrMissingRolePasswordRefusesTheConnection) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("zelta.ini"));
    const ScopedEnv settings("ZELTA_INI", ini);

    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Banco]\nSenhaPapel=ERRADA0000000000000000000000\n");
    }
    try {
        data.connectFromHostText(plant().connectionText());
        FAIL() << "connected with a wrong role password";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ZELTA_USER")));
        EXPECT_FALSE(e.message().contains(QStringLiteral("ERRADA")));
    }
    EXPECT_FALSE(data.DBXConnection.isOpen());

    QFile::remove(ini);
    EXPECT_THROW(data.connectFromHostText(plant().connectionText()), SessionError);
    EXPECT_FALSE(data.DBXConnection.isOpen());
}

TEST_P(SessionTest, ServerClockFollowsTheSubstituteOffset) {
    db::setSubstituteClockOffset(plant().owner(), 3 * 3600);
    data.connectFromHostText(plant().connectionText());
    const qint64 ahead = QDateTime::currentDateTime().secsTo(DataHoraServidor(data.DBXConnection));
    EXPECT_NEAR(static_cast<double>(ahead), 3 * 3600.0, 2.0);
}

INSTANTIATE_ON_BOTH_BACKENDS(SessionTest);

}  // namespace
