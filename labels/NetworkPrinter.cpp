#include "NetworkPrinter.h"

#include "LabelError.h"
#include "Windows1252.h"

namespace labels {

NetworkPrinter::NetworkPrinter(QString host, quint16 port, TextEncoding encoding,
                               PrinterTimeouts timeouts)
    : host_(std::move(host)), port_(port), encoding_(encoding), timeouts_(timeouts) {}

NetworkPrinter::~NetworkPrinter() {
    // Only reached connected on a failure path, already reported: drop the connection.
    socket_.abort();
}

QString NetworkPrinter::address() const {
    return QStringLiteral("%1:%2").arg(host_).arg(port_);
}

void NetworkPrinter::fail(const QString& what) {
    const QString reason = socket_.error() == QAbstractSocket::SocketTimeoutError
                               ? QStringLiteral("tempo esgotado")
                               : socket_.errorString();
    socket_.abort();
    throw LabelError(QStringLiteral("%1 %2: %3").arg(what, address(), reason));
}

void NetworkPrinter::open() {
    socket_.connectToHost(host_, port_, QIODevice::WriteOnly);
    if (!socket_.waitForConnected(timeouts_.openMs))
        fail(QStringLiteral("Não foi possível conectar à impressora de rede"));
}

void NetworkPrinter::write(const QString& text) {
    const QByteArray bytes = encoding_ == TextEncoding::Utf8 ? text.toUtf8() : toWindows1252(text);
    if (socket_.write(bytes) != bytes.size())
        fail(QStringLiteral("Falha ao enviar para a impressora de rede"));
    while (socket_.bytesToWrite() > 0)
        if (!socket_.waitForBytesWritten(timeouts_.writeMs))
            fail(QStringLiteral("Falha ao enviar para a impressora de rede"));
}

void NetworkPrinter::close() {
    socket_.disconnectFromHost();
    if (socket_.state() != QAbstractSocket::UnconnectedState &&
        !socket_.waitForDisconnected(timeouts_.writeMs))
        fail(QStringLiteral("Falha ao encerrar a conexão com a impressora de rede"));
}

}  // namespace labels
