// The demo folder a newcomer gets: its secrets readable by the owner only, and its printers
// writing the labels into files beside the database.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "labels/PrinterChannels.h"
#include "labels/PrinterOutput.h"
#include "tools/demo/DemoDatabase.h"

// Builds a demo folder in a temporary directory and examines what was left on disk: the connection
// text, the permissions of two files, and the output of one print job. The printing part reads the
// zelta.ini just created, so the folder must be made first.
TEST(DemoDatabase, SecretsArePrivateAndThePrintersAreFilesInTheFolder) {
    QTemporaryDir dir;
    DemoOptions options;
    options.folder = dir.path();
    options.carcassesPerDay = 5;
    const DemoResult demo = createDemoDatabase(options);
    EXPECT_TRUE(demo.connectionText.contains(QStringLiteral("SERVER NAME=sqlite:")));

    for (const char* name : {"zelta.ini", "conexao.txt"}) {
        SCOPED_TRACE(name);
        const QFile::Permissions p = QFile::permissions(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(p & QFile::ReadOwner);
        // The mask joins four permission bits, so one of them being set is enough to fail.
        EXPECT_FALSE(p &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    }

    const labels::PrinterChannels channels(nullptr, dir.filePath(QStringLiteral("zelta.ini")));
    labels::EnviarParaImpressora(channels, QStringLiteral("^XA^FDteste^FS^XZ"),
                                 QStringLiteral("LPT2"), true);
    QFile printed(dir.filePath(QStringLiteral("etiquetas/LPT2.txt")));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // The expected bytes are the label sent to LPT2 plus a CR LF at its end.
    EXPECT_EQ(printed.readAll(), QByteArray("^XA^FDteste^FS^XZ\r\n"));
}
