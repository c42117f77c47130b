#pragma once
// A label printer on the plant network that takes raw printer language on a TCP port (9100
// on most). Every wait is bounded so a switched-off printer cannot hang the station, and a job
// counts as sent only once the printer has closed its end of the connection.

#include <QString>
#include <QTcpSocket>

#include "PrinterChannel.h"

namespace labels {

class NetworkPrinter final : public PrinterChannel {
  public:
    // porta is the name the operator knows (LPT1), named in every failure.
    NetworkPrinter(QString porta, QString host, quint16 port, TextEncoding encoding,
                   PrinterTimeouts timeouts);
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
    QString address() const;

    QTcpSocket socket_;
    QString porta_;
    QString host_;
    quint16 port_;
    TextEncoding encoding_;
    PrinterTimeouts timeouts_;
};

}  // namespace labels
