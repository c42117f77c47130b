#pragma once
// What the device tests share: waiting on the event loop for a condition, environment
// variables set for one test, recorded warnings and a log of what a reader port reported.

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ScopedEnv.h"
#include "devices/DeviceWarnings.h"

class ReaderPort;
namespace devices {
class PseudoTerminal;
}

// Runs the event loop until done() holds or timeoutMs passes; returns done().
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Writes everything to the pseudo-terminal's master while the event loop lets an in-process
// reader drain the line (a plain blocking write would wait for a reader that cannot run).
bool writeToLine(devices::PseudoTerminal& line, QByteArrayView bytes, int timeoutMs = 5000);

class RecordingWarnings final : public DeviceWarnings {
  public:
    void warn(const QString& text) override { texts << text; }
    QStringList texts;
};

struct ReaderLog {
    explicit ReaderLog(ReaderPort& port);
    QObject connections;  // ends the recording when the log goes
    QStringList packets;
    QStringList failures;
    std::vector<bool> openStates;
};
