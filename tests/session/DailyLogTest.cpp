/*
 * Checks the text log that gets one file per name and day. Each test writes into its own temporary
 * folder and reads the files back whole, so line ends and blank lines count too.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "session/DailyLog.h"

namespace {

// A missing file gives a text of its own, so it cannot pass for an empty log.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                       : QStringLiteral("<missing>");
}

}  // namespace

TEST(DailyLog, MarkersStandAloneAndOtherLinesGetTheTime) {
    QTemporaryDir dir;
    // The test does not create LogPDV; the first save has to.
    const DailyLog log(dir.filePath(QStringLiteral("LogPDV")));
    const QDateTime at(QDate(2025, 6, 5), QTime(8, 9, 10));
    log.save(QStringLiteral("== INICIO do turno"), QStringLiteral("Balanca"), at);
    log.save(QStringLiteral("crachá lido"), QStringLiteral("Balanca"), at);
    // Lower-case "fim" does not make a marker, so this line gets the time.
    log.save(QStringLiteral("fim em minúsculas"), QStringLiteral("Balanca"), at);
    // The closing marker is followed by an empty line, which sets the next shift apart.
    log.save(QStringLiteral("== FIM do turno"), QStringLiteral("Balanca"), at);
    log.save(QStringLiteral("depois"), QStringLiteral("Balanca"), at);

    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("LogPDV/Balanca250605.txt"))),
              QStringLiteral("== INICIO do turno\r\n"
                             "05/06/2025 08:09:10 - crachá lido\r\n"
                             "05/06/2025 08:09:10 - fim em minúsculas\r\n"
                             "== FIM do turno\r\n\r\n"
                             "05/06/2025 08:09:10 - depois\r\n"));
}

TEST(DailyLog, OneFilePerNamePerDayWithNotificationsAsTheDefaultName) {
    QTemporaryDir dir;
    const DailyLog log(dir.path());
    // The file's date comes from the moment passed in, not from today: two entries one second
    // apart around midnight go to two files.
    log.save(QStringLiteral("a"), QString(), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
    log.save(QStringLiteral("b"), QString(), QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0)));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("Notificacoes_251231.txt"))),
              QStringLiteral("31/12/2025 23:59:59 - a\r\n"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("Notificacoes_260101.txt"))),
              QStringLiteral("01/01/2026 00:00:00 - b\r\n"));
}

TEST(DailyLog, AFolderThatCannotBeCreatedDropsTheEntryQuietly) {
    QTemporaryDir dir;
    // A plain file takes the place of the parent folder, so LogPDV cannot be created below it.
    // save must then return without throwing, so that a log failure does not stop the caller.
    QFile blocker(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const DailyLog log(dir.filePath(QStringLiteral("arquivo/LogPDV")));
    EXPECT_NO_THROW(log.save(QStringLiteral("x"), QString()));
    EXPECT_FALSE(QFile::exists(log.fileName(QString(), QDate::currentDate())));
}
