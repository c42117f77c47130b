#pragma once
// The traceability service on 127.0.0.1, for tests, the demo and commissioning: serves what
// SimulatedService decides over http or https, keeps every request it received, and can hold
// an answer back or cut the connection to provoke the client's failures.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ReceivedRequest.h"
#include "SimulatedService.h"
#include "SimulatorConfig.h"

namespace tracesim {

class TraceServiceSimulator final {
  public:
    using Observer = std::function<void(const ReceivedRequest&)>;

    // Listens at once on 127.0.0.1:port (0: a free port the system picks) and serves on its
    // own threads until destroyed. The observer, when given, sees each request as soon as its
    // answer is decided, on a server thread. Throws std::runtime_error when it cannot listen
    // or the certificate files of config.tls cannot be used.
    explicit TraceServiceSimulator(SimulatorConfig config, int port = 0, Observer observer = {});
    ~TraceServiceSimulator();
    TraceServiceSimulator(const TraceServiceSimulator&) = delete;
    TraceServiceSimulator& operator=(const TraceServiceSimulator&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>", or https when serving TLS.
    std::string baseUrl() const;

    SimulatedService& service();

    // Every request received so far, in the order they arrived.
    std::vector<ReceivedRequest> requests() const;
    void clearRequests();

  private:
    struct Server;
    std::unique_ptr<Server> server_;
};

}  // namespace tracesim
