#pragma once
// Opens the channel a port name stands for (see PrinterPorts.h for the names). The station
// owns one and hands it to the label logic; the window side gives it the default printer.

#include <QString>
#include <memory>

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

    // What a job carries. A network printer is asked its status before labels only: graphics
    // go to its memory, which a printer out of paper, with its head open or paused still takes.
    enum class Job { Labels, Graphics };

    // The channel, not yet open. Throws LabelError when the name leads nowhere.
    std::unique_ptr<PrinterChannel> attach(const QString& portName, TextEncoding encoding,
                                           Job job = Job::Labels) const;

  private:
    std::shared_ptr<TextDocumentPrinter> defaultPrinter_;
    QString settingsPath_;
    PrinterTimeouts timeouts_;
    // The network printers that print without answering a status request, for as long as
    // these channels live (the station's session).
    std::shared_ptr<SilentPrinters> silent_;
};

}  // namespace labels
