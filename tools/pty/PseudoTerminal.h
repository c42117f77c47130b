#pragma once
// A pseudo-terminal pair standing in for a serial line: the slave's path is a device the reader
// port opens like any serial port, and bytes written to the master arrive there as if a badge
// reader had sent them. Raw mode, so nothing is echoed or translated (a CR stays a CR). Used by
// the tests, the reader simulator and the host's script mode.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace devices {

class PseudoTerminal final {
  public:
    // Throws DeviceError when the system gives no pseudo-terminal.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const QString& slavePath() const { return slavePath_; }
    bool isOpen() const { return master_ >= 0; }

    // Writes what the line takes now without waiting (the slave's buffer holds about 4 KiB
    // until someone reads it); the count written, or -1 on error.
    qint64 writeSome(QByteArrayView data);
    // Writes everything, waiting for room up to timeoutMs; false when it could not. Blocks the
    // calling thread, so the reader must be in another thread or process.
    bool writeAll(QByteArrayView data, int timeoutMs);
    // Waits up to timeoutMs for bytes sent from the slave's side; returns what arrived.
    QByteArray read(int timeoutMs);
    // Closes the master: the slave's side sees the line hang up, as when a USB adapter is
    // pulled out.
    void closeMaster();

  private:
    int master_ = -1;
    QString slavePath_;
};

}  // namespace devices
