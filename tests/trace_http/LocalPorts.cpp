#include "LocalPorts.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

sockaddr_in loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

int boundSocket(quint16& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a socket on 127.0.0.1");
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

RefusingPort::RefusingPort() {
    fd_ = boundSocket(port_);
}

RefusingPort::~RefusingPort() {
    ::close(fd_);
}

UnansweredPort::UnansweredPort() {
    fd_ = boundSocket(port_);
    if (::listen(fd_, 0) != 0)
        throw std::runtime_error("listen");
    // A backlog of 0 still queues a connection or two; a few more than that fill it.
    for (int i = 0; i < 4; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        const sockaddr_in address = loopback(port_);
        // EINPROGRESS is expected: these connections are never meant to complete.
        (void)::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        fillers_.push_back(filler);
    }
}

UnansweredPort::~UnansweredPort() {
    for (const int filler : fillers_)
        ::close(filler);
    ::close(fd_);
}
