#pragma once
// A printer reached through a file name: a device (parallel, serial, a shared printer), a FIFO
// feeding a spooler, or a plain file. Opening and writing never block: a device that does not
// answer within the time-out ends in a message naming the port, so a printer that is off or a
// FIFO nobody reads cannot freeze the station. Plain files keep every job, appended, so a
// shift's labels can be read back.

#include <QByteArray>
#include <QString>

#include "PrinterChannel.h"

namespace labels {

class FilePrinterChannel final : public PrinterChannel {
  public:
    // porta is the name the operator knows (LPT1), path what it leads to.
    FilePrinterChannel(QString porta, QString path, TextEncoding encoding,
                       PrinterTimeouts timeouts = {});
    ~FilePrinterChannel() override;
    FilePrinterChannel(const FilePrinterChannel&) = delete;
    FilePrinterChannel& operator=(const FilePrinterChannel&) = delete;

    void open() override;
    void write(const QString& text) override;
    void writeBytes(const QByteArray& bytes) override;
    void close() override;

  private:
    [[noreturn]] void fail(const QString& reason) const;
    void flush();

    QString porta_;
    QString path_;
    TextEncoding encoding_;
    PrinterTimeouts timeouts_;
    int fd_ = -1;
    // Short texts are gathered and written in one go, as a buffered file would.
    QByteArray pending_;
};

}  // namespace labels
