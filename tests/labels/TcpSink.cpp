#include "TcpSink.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <stdexcept>

namespace {

int boundSocket(quint16* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

TcpSink::TcpSink() {
    listener_ = boundSocket(&port_);
    if (::listen(listener_, 16) != 0)
        throw std::runtime_error("listen");
    thread_ = std::thread([this] { serve(); });
}

TcpSink::~TcpSink() {
    stop_ = true;
    thread_.join();
    for (const int fd : held_)
        ::close(fd);
    ::close(listener_);
}

void TcpSink::stallConnection(std::size_t connection, qsizetype bytes) {
    stallBytes_ = bytes;
    stalled_ = connection;
}

void TcpSink::serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0)
            continue;
        const bool stall = ++accepted_ == stalled_;
        QByteArray job;
        char buffer[4096];
        for (;;) {
            if (stall && job.size() >= stallBytes_)
                break;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            job.append(buffer, static_cast<qsizetype>(n));
        }
        if (stall) {
            held_.push_back(fd);  // never read again, never closed while the test runs
            continue;
        }
        ::close(fd);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(job);
        }
        changed_.notify_all();
    }
}

std::vector<QByteArray> TcpSink::jobs(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(30), [&] { return jobs_.size() >= count; });
    return jobs_;
}

std::vector<QByteArray> TcpSink::received() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return jobs_;
}

std::vector<QByteArray> TcpSink::jobsUntilMarker(std::size_t& taken) {
    std::vector<QByteArray> all;
    for (std::size_t n = taken + 1;; ++n) {
        all = jobs(n);
        if (all.size() < n || all[n - 1] == "FIM\r\n")
            break;
    }
    if (all.empty() || all.back() != "FIM\r\n") {
        ADD_FAILURE() << "end marker never arrived";
        return {};
    }
    std::vector<QByteArray> fresh(all.begin() + static_cast<std::ptrdiff_t>(taken), all.end() - 1);
    taken = all.size();
    return fresh;
}
