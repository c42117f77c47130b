/*
 * Checks how the host's connection text becomes connection parameters: one NAME=value per line,
 * required names, and refusal of lines that do not fit.
 */
#include <gtest/gtest.h>

#include "session/ConnectionText.h"
#include "session/SessionError.h"

TEST(ConnectionText, ReadsNamesWithoutRegardToCaseAndAnyLineBreak) {
    // The three kinds of line break are mixed on purpose. Only the first equals sign divides a
    // line, so the password keeps "a=b;c" whole.
    const db::ConnectionParams p = parseConnectionText(QStringLiteral(
        "server name=sqlite:/planta\rUser Name=operador\r\nPASSWORD=a=b;c\nDEFAULT COMPANY=12\n"));
    EXPECT_EQ(p.serverName, QStringLiteral("sqlite:/planta"));
    EXPECT_EQ(p.userName, QStringLiteral("operador"));
    EXPECT_EQ(p.password, QStringLiteral("a=b;c"));
    EXPECT_EQ(p.extra.value(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("12"));
}

TEST(ConnectionText, MissingCompanyIsEmptyAndFirstLineOfANameWins) {
    const db::ConnectionParams p = parseConnectionText(
        QStringLiteral("SERVER NAME=sqlite:a\nSERVER NAME=sqlite:b\nUSER NAME=x\nPASSWORD=y"));
    EXPECT_EQ(p.serverName, QStringLiteral("sqlite:a"));
    EXPECT_TRUE(p.extra.value(QStringLiteral("DEFAULT COMPANY")).isEmpty());
}

TEST(ConnectionText, MalformedTextIsRefusedWithoutRepeatingIt) {
    try {
        // The message gives the line's number, counted from 1, and not its content, which could be
        // part of a password.
        parseConnectionText(QStringLiteral("SERVER NAME=sqlite:a\nsegredo-sem-igual\nPASSWORD=x"));
        FAIL() << "accepted";
    } catch (const SessionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("linha 2")));
        EXPECT_FALSE(e.message().contains(QStringLiteral("segredo")));
    }
    // A text without SERVER NAME is refused as well.
    EXPECT_THROW(parseConnectionText(QStringLiteral("USER NAME=x\nPASSWORD=y")), SessionError);
}
