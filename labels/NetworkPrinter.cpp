#include "NetworkPrinter.h"

#include <poll.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <cerrno>
#include <cstring>

#include "LabelError.h"
#include "PrinterStatusQuery.h"
#include "Windows1252.h"

namespace labels {

namespace {

// The operator's words for what went wrong on the network.
QString reasonOf(const QAbstractSocket& socket) {
    switch (socket.error()) {
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral("conexão recusada");
        case QAbstractSocket::SocketTimeoutError:
            return QStringLiteral("tempo esgotado");
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("endereço não encontrado");
        case QAbstractSocket::RemoteHostClosedError:
            return QStringLiteral("a impressora encerrou a conexão");
        case QAbstractSocket::NetworkError:
            return QStringLiteral("rede indisponível");
        default:
            return socket.errorString();
    }
}

}  // namespace

NetworkPrinter::NetworkPrinter(QString porta, QString host, quint16 port, TextEncoding encoding,
                               PrinterTimeouts timeouts, std::shared_ptr<SilentPrinters> silent)
    : porta_(std::move(porta)),
      host_(std::move(host)),
      port_(port),
      encoding_(encoding),
      timeouts_(timeouts),
      silent_(std::move(silent)) {}

NetworkPrinter::~NetworkPrinter() {
    // Only reached connected on a failure path, already reported: drop the connection.
    socket_.abort();
}

QString NetworkPrinter::address() const {
    return QStringLiteral("%1:%2").arg(host_).arg(port_);
}

void NetworkPrinter::fail(const QString& what) {
    failWith(what, reasonOf(socket_));
}

void NetworkPrinter::failWith(const QString& what, const QString& reason) {
    socket_.abort();
    throw PrinterError(
        QStringLiteral("%1 %2: %3 (impressora da porta %4)").arg(what, address(), reason, porta_));
}

void NetworkPrinter::open() {
    socket_.connectToHost(host_, port_, QIODevice::ReadWrite);
    if (!socket_.waitForConnected(timeouts_.openMs))
        fail(QStringLiteral("Não foi possível conectar à impressora de rede"));
    checkStatus();
}

// A fault found here costs the job nothing: it has not been sent, so the caller keeps it to
// print again once the printer is back.
void NetworkPrinter::checkStatus() {
    if (!silent_ || timeouts_.statusMs <= 0 || silent_->contains(address()))
        return;
    const std::optional<PrinterFaults> faults = askPrinterStatus(socket_, timeouts_.statusMs);
    if (!faults) {
        unanswered_ = true;
        return;
    }
    if (faults->isEmpty())
        return;
    socket_.abort();
    throw PrinterError(printerFaultText(*faults, porta_));
}

void NetworkPrinter::write(const QString& text) {
    writeBytes(encoding_ == TextEncoding::Utf8 ? text.toUtf8() : toWindows1252(text));
}

void NetworkPrinter::writeBytes(const QByteArray& bytes) {
    if (socket_.write(bytes) != bytes.size())
        fail(QStringLiteral("Falha ao enviar para a impressora de rede"));
    while (socket_.bytesToWrite() > 0)
        if (!socket_.waitForBytesWritten(timeouts_.writeMs))
            fail(QStringLiteral("Falha ao enviar para a impressora de rede"));
}

// Everything written has left this machine, but only the printer's own end of the connection
// tells whether it took the job: a printer that resets the connection has printed nothing. So
// the sending side is shut and the close waits, bounded, for the printer to close its side
// (success) or reset it (failure).
void NetworkPrinter::close() {
    const QString what = QStringLiteral("Falha ao encerrar a conexão com a impressora de rede");
    while (socket_.bytesToWrite() > 0)
        if (!socket_.waitForBytesWritten(timeouts_.writeMs))
            fail(what);
    const auto fd = socket_.socketDescriptor();
    if (socket_.state() != QAbstractSocket::ConnectedState || fd < 0)
        fail(what);
    // From here the descriptor is read directly: nothing runs Qt's event loop meanwhile, so the
    // socket object does not read it too.
    if (::shutdown(static_cast<int>(fd), SHUT_WR) != 0)
        failWith(what, QString::fromLocal8Bit(std::strerror(errno)));
    QElapsedTimer clock;
    clock.start();
    char discard[512];
    for (;;) {
        const qint64 left = timeouts_.writeMs - clock.elapsed();
        pollfd p{static_cast<int>(fd), POLLIN, 0};
        const int ready = left > 0 ? ::poll(&p, 1, static_cast<int>(left)) : 0;
        if (ready == 0)
            failWith(what, QStringLiteral("tempo esgotado esperando a impressora confirmar"));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            failWith(what, QString::fromLocal8Bit(std::strerror(errno)));
        }
        const ssize_t n = ::recv(static_cast<int>(fd), discard, sizeof discard, 0);
        if (n == 0)
            break;  // the printer closed its side: it has the whole job
        if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            failWith(what, errno == ECONNRESET
                               ? QStringLiteral("a impressora recusou a etiqueta (conexão "
                                                "reiniciada)")
                               : QString::fromLocal8Bit(std::strerror(errno)));
        // Status bytes some printers send back (a late answer to the status request too) are
        // of no use here.
    }
    socket_.abort();
    // Only a printer that took a job without answering counts as one without status: one that
    // failed the job as well may have been too busy to answer, and is asked again next time.
    if (unanswered_)
        silent_->add(address());
}

}  // namespace labels
