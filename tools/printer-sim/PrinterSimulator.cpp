#include "PrinterSimulator.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "PrinterServer.h"

namespace printersim {

PrinterSimulator::PrinterSimulator(quint16 port) : server_(new PrinterServer(state_)) {
    thread_.setObjectName(QStringLiteral("printer-sim"));
    server_->moveToThread(&thread_);
    thread_.start();
    bool listening = false;
    QMetaObject::invokeMethod(
        server_,
        [&] {
            listening = server_->listen(port);
            port_ = server_->port();
        },
        Qt::BlockingQueuedConnection);
    if (!listening) {
        stop();
        throw std::runtime_error("printer-sim: cannot listen on 127.0.0.1:" + std::to_string(port));
    }
}

PrinterSimulator::~PrinterSimulator() {
    stop();
}

// The server and its connections are deleted on their own thread as it finishes.
void PrinterSimulator::stop() {
    server_->deleteLater();
    thread_.quit();
    thread_.wait();
}

QString PrinterSimulator::address() const {
    return QStringLiteral("tcp://127.0.0.1:%1").arg(port_);
}

void PrinterSimulator::setFaults(const Faults& faults) {
    const std::lock_guard<std::mutex> lock(state_.mutex);
    state_.faults = faults;
}

void PrinterSimulator::setAnswersStatus(bool answers) {
    const std::lock_guard<std::mutex> lock(state_.mutex);
    state_.answersStatus = answers;
}

void PrinterSimulator::setStalled(bool stalled) {
    const std::lock_guard<std::mutex> lock(state_.mutex);
    state_.stalled = stalled;
}

void PrinterSimulator::stallConnection(std::size_t connection, qsizetype bytes) {
    const std::lock_guard<std::mutex> lock(state_.mutex);
    state_.stallConnection = connection;
    state_.stallBytes = bytes;
}

std::vector<QByteArray> PrinterSimulator::jobs(std::size_t count) {
    std::unique_lock<std::mutex> lock(state_.mutex);
    state_.changed.wait_for(lock, std::chrono::seconds(30),
                            [&] { return state_.jobs.size() >= count; });
    return state_.jobs;
}

std::vector<QByteArray> PrinterSimulator::received() {
    const std::lock_guard<std::mutex> lock(state_.mutex);
    return state_.jobs;
}

std::vector<QByteArray> PrinterSimulator::jobsUntilMarker(std::size_t& taken) {
    const QByteArray marker = QByteArrayLiteral("FIM\r\n");
    std::vector<QByteArray> all;
    for (std::size_t n = taken + 1;; ++n) {
        all = jobs(n);
        if (all.size() < n || all[n - 1] == marker)
            break;
    }
    if (all.empty() || all.back() != marker)
        return {QByteArrayLiteral("<the end marker never arrived>")};
    std::vector<QByteArray> fresh(all.begin() + static_cast<std::ptrdiff_t>(taken), all.end() - 1);
    taken = all.size();
    return fresh;
}

std::size_t PrinterSimulator::connections() {
    const std::lock_guard<std::mutex> lock(state_.mutex);
    return state_.accepted;
}

int PrinterSimulator::statusRequests() {
    const std::lock_guard<std::mutex> lock(state_.mutex);
    return state_.statusRequests;
}

}  // namespace printersim
