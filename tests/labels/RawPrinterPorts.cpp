#include "RawPrinterPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <stdexcept>
#include <vector>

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

quint16 closedLocalPort() {
    quint16 port = 0;
    const int fd = boundSocket(&port);
    // Bound but never listening: the kernel refuses connections to it while we hold it.
    static std::vector<int> held;
    held.push_back(fd);
    return port;
}

quint16 stalledLocalPort() {
    quint16 port = 0;
    const int fd = boundSocket(&port);
    // Listening but never accepting: the kernel completes the handshake on its own, so the
    // sender sees a connected printer that never takes its data.
    if (::listen(fd, 16) != 0)
        throw std::runtime_error("listen");
    static std::vector<int> held;
    held.push_back(fd);
    return port;
}

ResettingPrinter::ResettingPrinter() {
    listener_ = boundSocket(&port_);
    if (::listen(listener_, 16) != 0)
        throw std::runtime_error("listen");
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0)
                continue;
            // A zero linger makes the close a reset.
            const linger reset{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(fd);
            ++connections_;
        }
    });
}

ResettingPrinter::~ResettingPrinter() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}
