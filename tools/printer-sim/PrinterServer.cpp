#include "PrinterServer.h"

#include <QTcpSocket>
#include <memory>

namespace printersim {

namespace {

const QByteArray kStatusRequest = QByteArrayLiteral("~HS");

}  // namespace

struct PrinterServer::Connection {
    QTcpSocket* socket = nullptr;
    QByteArray data;
    qsizetype scanFrom = 0;  // where a status request not yet seen may start
    bool stalls = false;
    qsizetype stallBytes = 0;  // read before a stalled connection hangs
    qsizetype taken = 0;       // read so far
};

PrinterServer::PrinterServer(PrinterState& state) : state_(state), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &PrinterServer::accepted);
}

bool PrinterServer::listen(quint16 port) {
    return server_->listen(QHostAddress::LocalHost, port);
}

void PrinterServer::accepted() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        auto c = std::make_shared<Connection>();
        c->socket = socket;
        socket->setParent(this);
        {
            const std::lock_guard<std::mutex> lock(state_.mutex);
            const std::size_t number = ++state_.accepted;
            c->stalls = state_.stalled || number == state_.stallConnection;
            c->stallBytes = state_.stalled ? 0 : state_.stallBytes;
        }
        // A stalled connection stops being read: Qt then stops taking bytes from the system
        // once its small buffer is full, and the sender's writes back up.
        if (c->stalls)
            socket->setReadBufferSize(qMax<qsizetype>(1, c->stallBytes));
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { read(*c); });
        connect(socket, &QTcpSocket::disconnected, this, [this, c] { ended(*c); });
        read(*c);
    }
}

void PrinterServer::read(Connection& c) {
    // A stalling printer handles what it read before it hung, status requests included.
    const qsizetype room = c.stalls ? c.stallBytes - c.taken : c.socket->bytesAvailable();
    if (room <= 0)
        return;
    const QByteArray bytes = c.socket->read(room);
    c.taken += bytes.size();
    c.data += bytes;
    for (;;) {
        const qsizetype at = c.data.indexOf(kStatusRequest, c.scanFrom);
        if (at < 0)
            break;
        c.data.remove(at, kStatusRequest.size());
        c.scanFrom = at;
        QByteArray answer;
        {
            const std::lock_guard<std::mutex> lock(state_.mutex);
            ++state_.statusRequests;
            if (state_.answersStatus)
                answer = hostStatusAnswer(state_.faults);
        }
        state_.changed.notify_all();
        // Written at once: a sender that closes its side right after asking still gets the
        // answer, which Qt would drop with its buffer when it sees that close.
        if (!answer.isEmpty()) {
            c.socket->write(answer);
            c.socket->flush();
        }
    }
    // A request cut between two reads is found on the next one.
    c.scanFrom = qMax<qsizetype>(0, c.data.size() - (kStatusRequest.size() - 1));
}

// A stalled connection's bytes are never a job: the printer hung before the end of it.
void PrinterServer::ended(Connection& c) {
    if (!c.stalls) {
        read(c);
        if (!c.data.isEmpty()) {
            {
                const std::lock_guard<std::mutex> lock(state_.mutex);
                state_.jobs.push_back(c.data);
            }
            state_.changed.notify_all();
        }
    }
    c.socket->deleteLater();
}

}  // namespace printersim
