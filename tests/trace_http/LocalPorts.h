#pragma once
// Ports on 127.0.0.1 that fail a client in the two ways a server out of reach does.

#include <QtGlobal>
#include <vector>

// Bound but never listening: the kernel refuses every connection while the object lives.
class RefusingPort final {
  public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    quint16 port() const { return port_; }

  private:
    int fd_ = -1;
    quint16 port_ = 0;
};

// Listening with a backlog already full of connections nobody accepts: the kernel drops any
// further handshake, so a client's connect waits until its own time-out, as with a host that
// does not answer.
class UnansweredPort final {
  public:
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;
    quint16 port() const { return port_; }

  private:
    int fd_ = -1;
    quint16 port_ = 0;
    std::vector<int> fillers_;
};
