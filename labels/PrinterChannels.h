#pragma once
// Opens the channel a port name stands for (see PrinterPorts.h for the names). The station
// owns one and hands it to the label logic; the window side gives it the default printer.

#include <QString>
#include <memory>

#include "NetworkJobs.h"
#include "NetworkPrinter.h"
#include "PrinterChannel.h"
#include "TextDocumentPrinter.h"

namespace labels {

class PrinterChannels final {
  public:
    // Without a default printer, TSPRN fails with a message; settingsPath empty means the
    // installation's settings file.
    explicit PrinterChannels(std::shared_ptr<TextDocumentPrinter> defaultPrinter = nullptr,
                             QString settingsPath = {});

    void setTimeouts(PrinterTimeouts timeouts) { timeouts_ = timeouts; }

    // What a job carries. A network printer is asked its status ("~HS", a ZPL command) only
    // ahead of ZPL labels: a printer fed field-layout lines would print the request as text,
    // and graphics go to its memory, which a printer out of paper, with its head open or
    // paused still takes.
    enum class Job { ZplLabels, TextLines, Graphics };

    // The channel, not yet open. Throws LabelError when the name leads nowhere.
    std::unique_ptr<PrinterChannel> attach(const QString& portName, TextEncoding encoding,
                                           Job job) const;

    // Every network printer wait of the jobs sent while it lives shares one bound, and a
    // printer that hung on an earlier job is dealt with as `stalled` says. Guards do not nest.
    class BoundJob final {
      public:
        explicit BoundJob(std::shared_ptr<NetworkJobs> jobs) : jobs_(std::move(jobs)) {}
        ~BoundJob() { jobs_->end(); }
        BoundJob(const BoundJob&) = delete;
        BoundJob& operator=(const BoundJob&) = delete;

      private:
        std::shared_ptr<NetworkJobs> jobs_;
    };
    [[nodiscard]] BoundJob boundJob(std::chrono::milliseconds bound,
                                    NetworkJobs::Stalled stalled) const;

  private:
    std::shared_ptr<TextDocumentPrinter> defaultPrinter_;
    QString settingsPath_;
    PrinterTimeouts timeouts_;
    // The network printers that print without answering a status request, for as long as
    // these channels live (the station's session).
    std::shared_ptr<SilentPrinters> silent_;
    // The bound of the job under way and the printers that hung, for as long as well.
    std::shared_ptr<NetworkJobs> jobs_;
};

}  // namespace labels
