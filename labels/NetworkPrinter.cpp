#include "NetworkPrinter.h"

#include <poll.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <cerrno>
#include <cstring>

#include "LabelError.h"
#include "NetworkJobs.h"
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
                               PrinterTimeouts timeouts, std::shared_ptr<SilentPrinters> silent,
                               std::shared_ptr<NetworkJobs> jobs)
    : porta_(std::move(porta)),
      host_(std::move(host)),
      port_(port),
      encoding_(encoding),
      timeouts_(timeouts),
      silent_(std::move(silent)),
      jobs_(std::move(jobs)) {}

NetworkPrinter::~NetworkPrinter() {
    // Only reached connected on a failure path, already reported: drop the connection.
    socket_.abort();
}

QString NetworkPrinter::address() const {
    return QStringLiteral("%1:%2").arg(host_).arg(port_);
}

template <typename Wait>
bool NetworkPrinter::within(int ms, Wait&& wait) {
    if (!jobs_)
        return wait(ms);
    // Counted however the wait ends, a failure thrown from it included.
    struct Spending {
        NetworkJobs& jobs;
        QElapsedTimer clock;
        ~Spending() { jobs.spent(clock.elapsed()); }
    } spending{*jobs_, {}};
    spending.clock.start();
    return wait(jobs_->bounded(ms));
}

void NetworkPrinter::fail(const QString& what) {
    if (socket_.error() == QAbstractSocket::SocketTimeoutError)
        failTimedOut(what, reasonOf(socket_));
    failWith(what, reasonOf(socket_));
}

void NetworkPrinter::failTimedOut(const QString& what, const QString& reason) {
    if (jobs_)
        jobs_->hung(address());
    failWith(what, reason);
}

void NetworkPrinter::failWith(const QString& what, const QString& reason) {
    socket_.abort();
    throw PrinterError(
        QStringLiteral("%1 %2: %3 (impressora da porta %4)").arg(what, address(), reason, porta_));
}

void NetworkPrinter::open() {
    if (jobs_ && jobs_->toldAtOnce(address()))
        throw PrinterError(QStringLiteral("A impressora de rede %1 não respondeu a uma etiqueta "
                                          "anterior e não foi esperada desta vez (impressora da "
                                          "porta %2)")
                               .arg(address(), porta_));
    socket_.connectToHost(host_, port_, QIODevice::ReadWrite);
    if (!within(timeouts_.openMs, [this](int ms) { return socket_.waitForConnected(ms); }))
        fail(QStringLiteral("Não foi possível conectar à impressora de rede"));
    checkStatus();
}

// A fault found here costs the job nothing: it has not been sent, so the caller keeps it to
// print again once the printer is back.
void NetworkPrinter::checkStatus() {
    if (!silent_ || timeouts_.statusMs <= 0 || silent_->contains(address()))
        return;
    std::optional<PrinterFaults> faults;
    int waited = 0;
    within(timeouts_.statusMs, [&](int ms) {
        waited = ms;
        faults = askPrinterStatus(socket_, ms);
        return faults.has_value();
    });
    if (!faults) {
        // Silence within a wait the job's bound cut short says nothing of the printer.
        unanswered_ = waited == timeouts_.statusMs;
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
        if (!within(timeouts_.writeMs, [this](int ms) { return socket_.waitForBytesWritten(ms); }))
            fail(QStringLiteral("Falha ao enviar para a impressora de rede"));
}

// Everything written has left this machine, but only the printer's own end of the connection
// tells whether it took the job: a printer that resets the connection has printed nothing. So
// the sending side is shut and the close waits, bounded, for the printer to close its side
// (success) or reset it (failure).
void NetworkPrinter::close() {
    const QString what = QStringLiteral("Falha ao encerrar a conexão com a impressora de rede");
    while (socket_.bytesToWrite() > 0)
        if (!within(timeouts_.writeMs, [this](int ms) { return socket_.waitForBytesWritten(ms); }))
            fail(what);
    const auto fd = socket_.socketDescriptor();
    if (socket_.state() != QAbstractSocket::ConnectedState || fd < 0)
        fail(what);
    // From here the descriptor is read directly: nothing runs Qt's event loop meanwhile, so the
    // socket object does not read it too.
    if (::shutdown(static_cast<int>(fd), SHUT_WR) != 0)
        failWith(what, QString::fromLocal8Bit(std::strerror(errno)));
    // Whatever the wait ends in, the printer's confirmation is the last wait of this job.
    within(timeouts_.writeMs, [&](int confirmMs) {
        QElapsedTimer clock;
        clock.start();
        char discard[512];
        for (;;) {
            const qint64 left = confirmMs - clock.elapsed();
            pollfd p{static_cast<int>(fd), POLLIN, 0};
            const int ready = left > 0 ? ::poll(&p, 1, static_cast<int>(left)) : 0;
            if (ready == 0)
                failTimedOut(what,
                             QStringLiteral("tempo esgotado esperando a impressora confirmar"));
            if (ready < 0) {
                if (errno == EINTR)
                    continue;
                failWith(what, QString::fromLocal8Bit(std::strerror(errno)));
            }
            const ssize_t n = ::recv(static_cast<int>(fd), discard, sizeof discard, 0);
            if (n == 0)
                return true;  // the printer closed its side: it has the whole job
            if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
                failWith(what, errno == ECONNRESET
                                   ? QStringLiteral("a impressora recusou a etiqueta (conexão "
                                                    "reiniciada)")
                                   : QString::fromLocal8Bit(std::strerror(errno)));
            // Status bytes some printers send back (a late answer to the status request too)
            // are of no use here.
        }
    });
    socket_.abort();
    if (jobs_)
        jobs_->answered(address());
    // Only a printer that took a job without answering counts as one without status: one that
    // failed the job as well may have been too busy to answer, and is asked again next time.
    if (unanswered_)
        silent_->add(address());
}

}  // namespace labels
