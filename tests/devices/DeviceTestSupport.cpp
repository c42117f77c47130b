/*
 * Keeps Qt events flowing while a test waits: waitUntil runs short nested event loops, writeToLine
 * pauses through it between partial writes, and ReaderLog stores what a port's signals report.
 */
#include "DeviceTestSupport.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "devices/ReaderPort.h"
#include "tools/pty/PseudoTerminal.h"

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        // The timer ends each turn after 5 ms, so done() is polled even when no event arrives.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

bool writeToLine(devices::PseudoTerminal& line, QByteArrayView bytes, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!bytes.isEmpty()) {
        const qint64 n = line.writeSome(bytes);
        if (n < 0 || deadline.hasExpired())
            return false;
        bytes = bytes.sliced(n);
        // The line took nothing: a condition that never holds makes this a 5 ms pause in which the
        // reader can drain it.
        if (n == 0)
            waitUntil([] { return false; }, 5);
    }
    return true;
}

ReaderLog::ReaderLog(ReaderPort& port) {
    QObject::connect(&port, &ReaderPort::packetReceived, &connections,
                     [this](const QString& p) { packets << p; });
    QObject::connect(&port, &ReaderPort::failed, &connections,
                     [this](const QString& m) { failures << m; });
    QObject::connect(&port, &ReaderPort::openChanged, &connections,
                     [this](bool open) { openStates.push_back(open); });
}
