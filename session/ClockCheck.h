#pragma once
// The modal stations refuse to open when the database server's clock and the workstation's
// differ by more than three hours: dates written by the station would not match the server's.

#include <QDateTime>

inline constexpr const char* kClockTooFarMessage =
    "Data/hora do servidor é muito diferente do computador local.";

// True when server and local differ by more than 0.125 day. The server clock has whole
// seconds, so the local one is compared at whole seconds too: exactly three hours passes.
bool serverClockTooFar(const QDateTime& server, const QDateTime& local);
