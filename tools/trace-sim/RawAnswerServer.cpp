#include "RawAnswerServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tracesim {

namespace {

// How long the loop waits between looks at whether it should stop, and how long a connection
// may take to send its request before it is answered anyway.
constexpr int kPollMs = 50;
constexpr int kRequestWaitMs = 500;

// Reads what the client sends until the end of its headers (or a pause, or the buffer is
// full): answering before the request is in would have the client fail on writing rather than
// on reading the answer.
void readRequest(int client) {
    std::string received;
    char buffer[4096];
    while (received.find("\r\n\r\n") == std::string::npos && received.size() < 64 * 1024) {
        pollfd in{client, POLLIN, 0};
        if (::poll(&in, 1, kRequestWaitMs) <= 0)
            return;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        received.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

RawAnswerServer::RawAnswerServer(std::string bytes, std::chrono::milliseconds pause)
    : bytes_(std::move(bytes)), pause_(pause) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd_ >= 0)
            ::close(fd_);
        throw std::runtime_error("trace-sim: cannot listen on 127.0.0.1 for raw answers");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

RawAnswerServer::~RawAnswerServer() {
    stopping_ = true;
    thread_.join();
    ::close(fd_);
}

std::string RawAnswerServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void RawAnswerServer::serve() {
    while (!stopping_) {
        pollfd listening{fd_, POLLIN, 0};
        if (::poll(&listening, 1, kPollMs) <= 0)
            continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0)
            continue;
        ++connections_;
        answer(client);
        ::close(client);
    }
}

void RawAnswerServer::answer(int client) const {
    readRequest(client);
    const bool dribble = pause_.count() > 0;
    std::size_t sent = 0;
    while (sent < bytes_.size() && !stopping_) {
        if (dribble && sent > 0)
            std::this_thread::sleep_for(pause_);
        const std::size_t length = dribble ? 1 : bytes_.size() - sent;
        // MSG_NOSIGNAL: a client that has gone must not take the test process down with it.
        const ssize_t n = ::send(client, bytes_.data() + sent, length, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace tracesim
