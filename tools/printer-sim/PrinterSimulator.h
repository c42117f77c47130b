#pragma once
// A network label printer on 127.0.0.1 for tests, the demo and commissioning: records each job
// it receives, answers the ZPL status request "~HS", and can be put into each fault a label
// printer reports (paper out, ribbon out, head open, paused), made to ignore status requests
// as printers without them do, or made to hang. It serves on a thread of its own, so a caller
// that blocks on its socket (as the station's printing does) is served all the same.

#include <QByteArray>
#include <QString>
#include <QThread>
#include <memory>
#include <vector>

#include "HostStatusAnswer.h"
#include "PrinterState.h"

namespace printersim {

class PrinterServer;

class PrinterSimulator final {
  public:
    // Listens at once on 127.0.0.1:port (0: a free port the system picks). Throws
    // std::runtime_error when it cannot.
    explicit PrinterSimulator(quint16 port = 0);
    ~PrinterSimulator();
    PrinterSimulator(const PrinterSimulator&) = delete;
    PrinterSimulator& operator=(const PrinterSimulator&) = delete;

    quint16 port() const { return port_; }
    // "tcp://127.0.0.1:<port>", the printer port value that reaches it.
    QString address() const;

    // The faults the next status answers report; none: ready.
    void setFaults(const Faults& faults);
    // false: status requests are taken and never answered.
    void setAnswersStatus(bool answers);
    // true: every new connection is accepted and never read, a printer whose buffer is full.
    void setStalled(bool stalled);
    // The connection-th connection (from 1) stops being read once about `bytes` have arrived
    // and is held open: a printer that hangs in the middle of a job.
    void stallConnection(std::size_t connection, qsizetype bytes);

    // The jobs received so far, after waiting for at least count of them (a generous guard
    // keeps a broken sender from hanging the run; it is not a measurement).
    std::vector<QByteArray> jobs(std::size_t count);
    // The jobs received so far, without waiting.
    std::vector<QByteArray> received();
    // The jobs that arrived after the ones already taken, up to an end marker the caller sent
    // ("FIM\r\n") so that "nothing" can be told from "not yet"; taken counts what was read.
    // A marker that never arrives (a broken sender) gives the one job "<the end marker never
    // arrived>", which no expectation matches.
    std::vector<QByteArray> jobsUntilMarker(std::size_t& taken);
    // The status requests received so far, answered or not.
    int statusRequests();
    // The connections accepted so far, jobs or not.
    std::size_t connections();

  private:
    void stop();

    PrinterState state_;
    QThread thread_;
    PrinterServer* server_;  // lives on thread_, deleted there
    quint16 port_ = 0;
};

}  // namespace printersim
