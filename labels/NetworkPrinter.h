#pragma once
// A label printer on the plant network that takes raw printer language on a TCP port (9100
// on most). Every wait is bounded so a switched-off printer cannot hang the station, and a job
// counts as sent only once the printer has closed its end of the connection. Before the job the
// printer is asked its status (see PrinterStatusQuery.h): one that is out of paper or ribbon,
// has its head open or is paused gets no byte of the job, and the operator is told why. Every
// wait also keeps within the bound of the job under way (see NetworkJobs.h), and a time-out
// marks the printer as hung for the jobs after it.

#include <QString>
#include <QTcpSocket>
#include <memory>

#include "PrinterChannel.h"

namespace labels {

class SilentPrinters;
class NetworkJobs;

class NetworkPrinter final : public PrinterChannel {
  public:
    // porta is the name the operator knows (LPT1), named in every failure. Without silent the
    // printer is not asked its status; with it, a printer found there is not asked either, and
    // one that takes this job without answering is added to it.
    // jobs, when given, bounds the waits and learns of the printers that hang.
    NetworkPrinter(QString porta, QString host, quint16 port, TextEncoding encoding,
                   PrinterTimeouts timeouts, std::shared_ptr<SilentPrinters> silent = nullptr,
                   std::shared_ptr<NetworkJobs> jobs = nullptr);
    ~NetworkPrinter() override;
    NetworkPrinter(const NetworkPrinter&) = delete;
    NetworkPrinter& operator=(const NetworkPrinter&) = delete;

    void open() override;
    void write(const QString& text) override;
    void writeBytes(const QByteArray& bytes) override;
    void close() override;

  private:
    [[noreturn]] void fail(const QString& what);
    [[noreturn]] void failWith(const QString& what, const QString& reason);
    // The printer did not answer in time: it counts as hung for the jobs after this one.
    [[noreturn]] void failTimedOut(const QString& what, const QString& reason);
    QString address() const;
    // Runs wait(ms bounded by the job) and counts the time it took against the job's bound.
    template <typename Wait>
    bool within(int ms, Wait&& wait);
    void checkStatus();

    QTcpSocket socket_;
    QString porta_;
    QString host_;
    quint16 port_;
    TextEncoding encoding_;
    PrinterTimeouts timeouts_;
    std::shared_ptr<SilentPrinters> silent_;
    std::shared_ptr<NetworkJobs> jobs_;
    bool unanswered_ = false;  // asked its status and did not answer in time
};

}  // namespace labels
