#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ScopedEnv.h"
#include "session/InstallationSettings.h"

namespace {

TEST(CaFileSettingTest, ComesFromTheTraceabilitySectionRelativeToTheSettingsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("zelta.ini"));
    const ScopedEnv env("ZELTA_INI", ini);
    struct Case {
        const char* contents;
        QString expected;
    };
    const Case cases[] = {
        {"[Rastreabilidade]\nCertificadoCA=certs/planta-ca.pem\n",
         dir.filePath(QStringLiteral("certs/planta-ca.pem"))},
        {"[Rastreabilidade]\nCertificadoCA=/etc/zelta/ca.pem\n",
         QStringLiteral("/etc/zelta/ca.pem")},
        {"[Rastreabilidade]\nCertificadoCA=\n", QString()},
        {"[Banco]\nSenhaPapel=X\n", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.contents);
        file.close();
        EXPECT_EQ(installationTraceCaFile(), c.expected);
    }
}

}  // namespace
