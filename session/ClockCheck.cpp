/*
 * Checks whether the local time falls outside a window of three hours either side of the server's.
 */
#include "ClockCheck.h"

bool serverClockTooFar(const QDateTime& server, const QDateTime& local) {
    constexpr qint64 kLimitSeconds = 3 * 60 * 60;
    QDateTime localSeconds = local;
    // With the milliseconds kept, local 12:00:00.500 against server 09:00:00 would already count
    // as too far.
    localSeconds.setTime(QTime(local.time().hour(), local.time().minute(), local.time().second()));
    return server.addSecs(-kLimitSeconds) > localSeconds ||
           server.addSecs(kLimitSeconds) < localSeconds;
}
