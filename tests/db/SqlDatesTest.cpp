// The substitutes' stored date text read back: every shape the databases hand us, and the text
// that only resembles a date.
#include <gtest/gtest.h>
#include <QDateTime>

#include "db/SqlDates.h"

namespace {

struct StoredCase {
    const char* text;
    bool looksLikeDate;
    QDateTime expected;  // invalid: not a date
};

TEST(StoredDateText, ReadsBackWhatIsStoredAndNothingElse) {
    const QDateTime noDate;
    const StoredCase cases[] = {
        {"2026-12-16 04:05:59", true, QDateTime(QDate(2026, 12, 16), QTime(4, 5, 59))},
        {"2026-12-16", true, QDate(2026, 12, 16).startOfDay()},
        {"2024-02-29 23:59:59", true, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
        {"2026-02-29 10:00:00", true, noDate},
        {"2026-13-01", true, noDate},
        {"2026-12-16 24:00:00", true, noDate},
        {"2026-12-16T04:05:59", false, noDate},
        {"2026-12-1a 04:05:59", false, noDate},
        {"2026/12/16", false, noDate},
        {"12345678901", false, noDate},
        {"CARCACA-001", false, noDate},
        {"", false, noDate},
    };
    for (const StoredCase& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(db::looksLikeStoredDate(text), c.looksLikeDate) << c.text;
        const QDateTime read = db::storedTextToDateTime(text);
        EXPECT_EQ(read.isValid(), c.expected.isValid()) << c.text;
        const QDateTime wallClock = db::storedTextToWallClock(text);
        EXPECT_EQ(wallClock.isValid(), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(read, c.expected) << c.text;
            EXPECT_EQ(wallClock.date(), c.expected.date()) << c.text;
            EXPECT_EQ(wallClock.time(), c.expected.time()) << c.text;
            EXPECT_EQ(db::dateTimeToStoredText(read).left(text.size()), text) << c.text;
        }
    }
}

}  // namespace
