#include <gtest/gtest.h>
#include <QList>

#include "station/CommandCapture.h"
#include "station/CommandCode.h"

namespace {

using Result = station::CommandCapture::Result;

// Types each character as a key with that text; "\r" is Enter.
QList<Result> type(station::CommandCapture& capture, const QString& keys) {
    QList<Result> results;
    for (QChar c : keys) {
        const bool enter = c == QLatin1Char('\r');
        results << capture.key(enter ? QString() : QString(c), enter);
    }
    return results;
}

TEST(CommandCapture, ReaderCodeIsCapturedWholeAndNoKeyReachesTheControl) {
    station::CommandCapture capture;
    const QList<Result> results = type(capture, QStringLiteral("xF6123\r"));
    EXPECT_EQ(results, (QList<Result>{Result::Swallowed, Result::Swallowed, Result::Swallowed,
                                      Result::Swallowed, Result::Swallowed, Result::Swallowed,
                                      Result::Execute}));
    const QString code = capture.takeCode();
    EXPECT_EQ(code, QStringLiteral("XF6123"));
    EXPECT_TRUE(capture.buffer().isEmpty());
    EXPECT_FALSE(capture.capturing());

    // One scan selects the destination and carries its id.
    const auto first = station::firstGroupCommand(code);
    EXPECT_EQ(first, station::FirstCommand::SelectDestination);
    const auto second = station::secondGroupCommand(station::codeAfterSelection(code, first));
    EXPECT_EQ(second.command, station::SecondCommand::Identifier);
    EXPECT_EQ(second.argument, QStringLiteral("123"));
}

TEST(CommandCapture, CodeIsUpperCasedWhateverTheReadersCase) {
    station::CommandCapture capture;
    type(capture, QStringLiteral("xf12-ab"));
    EXPECT_TRUE(capture.capturing());
    EXPECT_EQ(type(capture, QStringLiteral("\r")), QList<Result>{Result::Execute});
    EXPECT_EQ(capture.takeCode(), QStringLiteral("XF12-AB"));
}

TEST(CommandCapture, KeysPassOnWhenNoCodeIsBeingCaptured) {
    station::CommandCapture capture;
    EXPECT_EQ(type(capture, QStringLiteral("12AB\r")), QList<Result>(5, Result::PassOn));
    EXPECT_FALSE(capture.capturing());

    // After a code, typing a badge works again.
    type(capture, QStringLiteral("XF3\r"));
    EXPECT_EQ(capture.takeCode(), QStringLiteral("XF3"));
    EXPECT_EQ(type(capture, QStringLiteral("1")), QList<Result>{Result::PassOn});
}

TEST(CommandCapture, EveryKeyButEnterBelongsToTheCodeOnceStarted) {
    station::CommandCapture capture;
    type(capture, QStringLiteral("X"));
    // A second x, and a key without text (Shift from the reader), are the code's too.
    EXPECT_EQ(type(capture, QStringLiteral("x")), QList<Result>{Result::Swallowed});
    EXPECT_EQ(capture.key(QString(), false), Result::Swallowed);
    EXPECT_EQ(capture.buffer(), QStringLiteral("Xx"));
    EXPECT_EQ(capture.takeCode(), QStringLiteral("XX"));
}

}  // namespace
