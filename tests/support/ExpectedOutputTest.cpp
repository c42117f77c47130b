// The whole-output comparison the label and shift tests rely on: a difference anywhere fails
// and shows where, placeholders stand only for what they name, and the update mode writes what
// the code gives now.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "ExpectedOutput.h"
#include "ScopedEnv.h"

namespace {

// The marker makes an unreadable file differ from an empty one in a failed comparison.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(LineDiff, ShowsEachChangeWithItsContextAndControlBytes) {
    struct Case {
        const char* what;
        QByteArray expected;
        QByteArray actual;
        QString diff;
    };
    const Case cases[] = {
        {"a changed line between equal ones", "a\r\nb\nc\n", "a\r\nB\nc\n",
         QStringLiteral("  a\\r\n- b\n+ B\n  c\n")},
        {"bytes outside printable ASCII", "\xC3\xA7\n", "c\x01\n",
         QStringLiteral("- \\xC3\\xA7\n+ c\\x01\n")},
        {"changes far apart", "1\n2\n3\n4\n5\n6\n7\n8\n", "0\n2\n3\n4\n5\n6\n7\n9\n",
         QStringLiteral("- 1\n+ 0\n  2\n  3\n  ...\n  6\n  7\n- 8\n+ 9\n")},
        {"a line more", "a\n", "a\nb\n", QStringLiteral("  a\n+ b\n")},
        {"only the last newline", "a\n", "a",
         QStringLiteral("  (expected ends in a newline, actual does not)\n")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(lineDiff(k.expected, k.actual), k.diff);
    }
}

// The steps depend on their order: the update run creates the file that the later comparisons
// read.
TEST(ExpectedFile, ComparesWholeReplacesOnlyTheVolatilePartsAndRewritesOnRequest) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turno.expected"));
    const QList<Volatile> volatiles = {
        Volatile::literal(QStringLiteral("15/12/2026"), QStringLiteral("{HOJE}")),
        {QRegularExpression(QStringLiteral("\\b\\d\\d:\\d\\d\\b")), QStringLiteral("{HORA}")}};
    {
        const ScopedEnv update("ZELTA_UPDATE_EXPECTED", QStringLiteral("1"));
        EXPECT_TRUE(matchesExpectedFile("lido 15/12/2026 10:42\r\n14/12/2026\n", path, volatiles));
    }
    // 14/12/2026 stays because the literal names only 15/12/2026; the time goes by its pattern,
    // whatever its digits.
    EXPECT_EQ(read(path), QByteArray("lido {HOJE} {HORA}\r\n14/12/2026\n"));

    const ScopedEnv compare("ZELTA_UPDATE_EXPECTED", QStringLiteral("0"));
    // The time is now 11:07 instead of 10:42, yet both become {HORA}, so the outputs match.
    EXPECT_TRUE(matchesExpectedFile("lido 15/12/2026 11:07\r\n14/12/2026\n", path, volatiles));
    // Another date is not today's placeholder, and a lost CR is a difference.
    const ::testing::AssertionResult otherDay =
        matchesExpectedFile("lido 16/12/2026 11:07\r\n14/12/2026\n", path, volatiles);
    EXPECT_FALSE(otherDay);
    // The expected side shows the placeholders and the actual side the unreplaced date, which
    // proves the diff is made from normalised text.
    EXPECT_NE(std::string(otherDay.message()).find("- lido {HOJE} {HORA}\\r\n+ lido 16/12/2026"),
              std::string::npos)
        << otherDay.message();
    EXPECT_FALSE(matchesExpectedFile("lido 15/12/2026 11:07\n14/12/2026\n", path, volatiles));
    // A missing expected file must fail, not pass as a first run.
    EXPECT_FALSE(matchesExpectedFile("x", dir.filePath(QStringLiteral("nenhum.expected"))));
}

}  // namespace
