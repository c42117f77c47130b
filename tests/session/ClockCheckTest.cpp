/*
 * Checks the limit on the difference between server and station clock: up to three hours either
 * way is accepted, one second more is not.
 */
#include <gtest/gtest.h>

#include "session/ClockCheck.h"

TEST(ClockCheck, ThreeHoursEitherWayStillOpensOneSecondMoreDoesNot) {
    const QDateTime local(QDate(2026, 12, 15), QTime(10, 0, 0, 734));
    const qint64 h3 = 3 * 3600;
    struct Case {
        qint64 serverAhead;
        bool tooFar;
    } cases[] = {{0, false},        {h3, false},       {-h3, false},         {h3 + 1, true},
                 {-(h3 + 1), true}, {10 * 3600, true}, {-(10 * 3600), true}, {h3 - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverAhead);
        // The server clock has whole seconds.
        QDateTime server = local.addSecs(c.serverAhead);
        // Dropping the milliseconds puts the server at 07:00:00.000 for -h3 against 10:00:00.734
        // here, 10800.734 seconds apart. That must still pass, so the fraction may not count.
        server.setTime(QTime(server.time().hour(), server.time().minute(), server.time().second()));
        EXPECT_EQ(serverClockTooFar(server, local), c.tooFar);
    }
}
