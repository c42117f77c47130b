#pragma once
// Network printers that misbehave below the printer's own protocol, made from bare sockets on
// 127.0.0.1: a port nobody listens on, one whose connections are never accepted, and one that
// resets every connection. (A printer that takes jobs, answers its status and can be put into
// its faults is tools/printer-sim.)

#include <QtGlobal>
#include <atomic>
#include <thread>

// A port on 127.0.0.1 where nothing listens, so connecting is refused.
quint16 closedLocalPort();
// A port on 127.0.0.1 that takes connections and never reads them: a printer whose buffer
// is full. Whatever is sent stays in the kernel's buffers, which a large job fills.
quint16 stalledLocalPort();

// A printer that takes each connection and resets it at once, without reading a byte.
class ResettingPrinter final {
  public:
    ResettingPrinter();
    ~ResettingPrinter();
    ResettingPrinter(const ResettingPrinter&) = delete;
    ResettingPrinter& operator=(const ResettingPrinter&) = delete;

    quint16 port() const { return port_; }
    int connections() const { return connections_; }

  private:
    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};
