#pragma once
// The simulated printer's side of the network: a QTcpServer on 127.0.0.1 that answers each
// "~HS" with the printer's status, takes the rest of a connection as one job, and closes its
// end once the sender has closed its own (which is how the sender knows the job arrived).
// Moved, with its server and connections, to the thread whose event loop serves it.

#include <QObject>
#include <QTcpServer>

#include "PrinterState.h"

class QTcpSocket;

namespace printersim {

class PrinterServer final : public QObject {
  public:
    explicit PrinterServer(PrinterState& state);

    // False when the port cannot be had.
    bool listen(quint16 port);
    quint16 port() const { return server_->serverPort(); }

  private:
    struct Connection;
    void accepted();
    void read(Connection& c);
    void ended(Connection& c);

    PrinterState& state_;
    QTcpServer* server_;  // a child, so it moves to the serving thread along
};

}  // namespace printersim
