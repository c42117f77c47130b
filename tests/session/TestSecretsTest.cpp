// The test suite's own secrets: the role password the fixture writes for the session is owner
// only and goes away with the run, so a test run leaves no password in the temporary folder.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SecretFile.h"
#include "TestPlant.h"

namespace {

unsigned modeOf(const QString& path) {
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777u;
}

TEST(TestSecrets, ASecretFileIsOwnerOnlyAndGoesAwayWithItsObject) {
    QString path;
    QString folder;
    {
        const SecretFile secret(QStringLiteral("zelta.ini"), "[Banco]\nSenhaPapel=X\n");
        path = secret.path();
        folder = QFileInfo(path).absolutePath();
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(modeOf(folder), 0700u);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("[Banco]\nSenhaPapel=X\n"));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(TestSecrets, TheFixturesRolePasswordIsOwnerOnlyInAPrivateFolder) {
    const QString settings = TestPlant::settingsFile();
    const QString folder = QFileInfo(settings).absolutePath();
    EXPECT_EQ(modeOf(settings), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_NE(QDir(folder).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
    EXPECT_EQ(qEnvironmentVariable("ZELTA_INI"), settings);
}

}  // namespace
