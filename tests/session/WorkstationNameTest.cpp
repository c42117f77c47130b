/*
 * Runs chooseWorkstationName over a table of client names and checks when the capitalised client
 * name is used and when the capitalised fallback replaces it.
 */
#include <gtest/gtest.h>

#include "session/WorkstationName.h"

TEST(WorkstationName, RemoteClientNameUnlessItIsNoRealName) {
    struct Case {
        const char* client;
        const char* expected;
    } cases[] = {
        {"balanca-07", "BALANCA-07"},
        {"  abcde  ", "  ABCDE  "},  // passes the tests trimmed, kept with its blanks
        {"", "ESTACAO01"},
        {"Console", "ESTACAO01"},
        {"MS Sans Serif", "ESTACAO01"},
        {"abc", "ESTACAO01"},
        {"  abc   ", "ESTACAO01"},
        {"caix?a01", "ESTACAO01"},
        {"caix\xC3\xBF"
         "a01",
         "ESTACAO01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        // The minimum length is judged on the trimmed name, so "  abc   " fails although it is
        // eight characters long.
        EXPECT_EQ(chooseWorkstationName(QString::fromUtf8(c.client), QStringLiteral("Estacao01"))
                      .toStdString(),
                  c.expected);
    }
}
