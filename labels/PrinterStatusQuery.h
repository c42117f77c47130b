#pragma once
// Asking a network label printer its status on the connection that then carries the job.
//
// Most printers answer "~HS" on their raw port, before the job is sent, so asking there costs a
// round trip and no second connection (which a printer that takes one connection at a time
// would make wait). A printer that does not answer within the bound is printed to as before;
// once it has taken a job without answering, the session remembers it and asks it no more, so
// it pays the wait once and not on every label.

#include <QSet>
#include <QString>
#include <optional>

#include "PrinterStatus.h"

class QTcpSocket;

namespace labels {

// The printers (host:port) that took a job without answering a status request, for the
// session: shared by every channel the station's printer channels open.
class SilentPrinters final {
  public:
    bool contains(const QString& address) const { return addresses_.contains(address); }
    void add(const QString& address) { addresses_.insert(address); }

  private:
    QSet<QString> addresses_;
};

// Sends the status request on a connected socket and reads the answer for at most boundMs.
// nullopt when no complete, readable answer came in time (or the printer closed the
// connection); otherwise the printer's faults, empty when it is ready.
std::optional<PrinterFaults> askPrinterStatus(QTcpSocket& socket, int boundMs);

}  // namespace labels
