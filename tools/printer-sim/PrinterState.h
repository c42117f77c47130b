#pragma once
// What the simulated printer is set to and what it has received, shared between its server
// thread and whoever drives it (a test, the program's commands).

#include <QByteArray>
#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "HostStatusAnswer.h"

namespace printersim {

struct PrinterState {
    std::mutex mutex;
    std::condition_variable changed;

    Faults faults;
    bool answersStatus = true;        // false: takes "~HS" and says nothing, as printers without it
    bool stalled = false;             // every new connection is left unread
    std::size_t stallConnection = 0;  // this connection (from 1) stops after stallBytes
    qsizetype stallBytes = 0;

    std::size_t accepted = 0;
    int statusRequests = 0;  // "~HS" received, answered or not
    // The bytes of each connection that carried any, status requests taken out, in the order
    // the connections ended.
    std::vector<QByteArray> jobs;
};

}  // namespace printersim
