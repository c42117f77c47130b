#pragma once
// A bare network printer stand-in: listens on 127.0.0.1 and keeps the bytes of each connection
// it accepts, in order, once the sender has closed it. It answers no status request, so a
// status request sent to it is kept in the job. Only the graphics upload benchmark uses it;
// tests use the printer simulator (tools/printer-sim), which answers status and takes faults.

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class TcpSink final {
  public:
    TcpSink();
    ~TcpSink();
    TcpSink(const TcpSink&) = delete;
    TcpSink& operator=(const TcpSink&) = delete;

    quint16 port() const { return port_; }
    // The jobs received so far, after waiting for at least count of them (a generous guard
    // keeps a broken sender from hanging the run; it is not a measurement).
    std::vector<QByteArray> jobs(std::size_t count);
    // The jobs that arrived after the ones already taken, up to an end marker the caller sent
    // ("FIM\r\n") so that "nothing" can be told from "not yet"; taken counts what was read.
    std::vector<QByteArray> jobsUntilMarker(std::size_t& taken);
    // Jobs received so far, without waiting.
    std::vector<QByteArray> received();
    // The connection-th connection (from 1) stops being read once `bytes` have arrived, and is
    // held open: a printer that stalls in the middle of a job. Later connections are served.
    void stallConnection(std::size_t connection, qsizetype bytes);

  private:
    void serve();

    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<QByteArray> jobs_;
    std::size_t accepted_ = 0;
    std::atomic<std::size_t> stalled_{0};
    std::atomic<qsizetype> stallBytes_{0};
    std::vector<int> held_;
    std::thread thread_;
};
