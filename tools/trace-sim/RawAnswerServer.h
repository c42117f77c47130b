#pragma once
// A server on 127.0.0.1 that answers every connection with the same bytes, whatever they are,
// then closes it: what a client meets when something other than an HTTP server holds the
// service's port, or a broken proxy answers for it. The HTTP simulator cannot say anything
// that is not HTTP; this one says nothing else.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace tracesim {

class RawAnswerServer final {
  public:
    // Listens at once on a free port and serves on its own thread until destroyed. With a
    // pause, the bytes go one at a time, that long apart: a server that keeps a connection
    // alive without ever finishing its answer. Throws std::runtime_error when it cannot listen.
    explicit RawAnswerServer(std::string bytes,
                             std::chrono::milliseconds pause = std::chrono::milliseconds(0));
    ~RawAnswerServer();
    RawAnswerServer(const RawAnswerServer&) = delete;
    RawAnswerServer& operator=(const RawAnswerServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string baseUrl() const;
    // Connections answered so far.
    int connections() const { return connections_; }

  private:
    void serve();
    void answer(int client) const;

    std::string bytes_;
    std::chrono::milliseconds pause_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace tracesim
