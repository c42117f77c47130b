#pragma once
// A printer reached through a file name: a device (parallel, serial, a shared printer) or a
// plain file. Errors carry the system's own text.

#include <QFile>

#include "PrinterChannel.h"

namespace labels {

class FilePrinterChannel final : public PrinterChannel {
  public:
    FilePrinterChannel(QString path, TextEncoding encoding);
    ~FilePrinterChannel() override;
    FilePrinterChannel(const FilePrinterChannel&) = delete;
    FilePrinterChannel& operator=(const FilePrinterChannel&) = delete;

    void open() override;
    void write(const QString& text) override;
    void close() override;

  private:
    QFile file_;
    TextEncoding encoding_;
};

}  // namespace labels
