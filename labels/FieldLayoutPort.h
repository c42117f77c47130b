#pragma once
// The output of a field layout: text lines in the workstations' 8-bit code page
// (Windows-1252), each ended by CR LF, on one port for the whole print. Errors carry the
// system's own text, unwrapped, as the layout engine shows them.

#include <QString>
#include <memory>

#include "PrinterChannel.h"

namespace labels {

class PrinterChannels;

class FieldLayoutPort final {
  public:
    // Opens the file to append (a device to write), connects, or begins the document.
    // Throws LabelError.
    FieldLayoutPort(const PrinterChannels& impressoras, const QString& porta);
    FieldLayoutPort(const FieldLayoutPort&) = delete;
    FieldLayoutPort& operator=(const FieldLayoutPort&) = delete;
    ~FieldLayoutPort();

    void writeLine(const QString& line);
    // Hands the job to the printer; without it the destructor drops the channel.
    void close();

  private:
    std::unique_ptr<PrinterChannel> channel_;
};

}  // namespace labels
