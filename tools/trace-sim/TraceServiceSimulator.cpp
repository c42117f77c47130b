/*
 * Runs an httplib server on a background thread and answers each request with what
 * SimulatedService decides. The constructor registers one handler, binds the port, starts the loop
 * and returns once it runs; the destructor wakes delayed answers, stops the loop and joins its
 * thread. Server::handle copies the request, asks for the answer, records and reports the request,
 * waits out the delay and only then fills in the response. Handlers can run on several threads at
 * once, so one mutex guards the list of requests and the stopping flag.
 */
#include "TraceServiceSimulator.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tracesim {

// Lives behind a unique_ptr, so its address stays fixed for the loop thread, which keeps a
// reference to it.
struct TraceServiceSimulator::Server {
    // config is passed to service without a move because the body below still reads config.tls.
    Server(SimulatorConfig config, Observer watcher)
        : service(config), observer(std::move(watcher)), tls(config.tls.has_value()) {
        if (tls) {
            auto secure = std::make_unique<httplib::SSLServer>(config.tls->certFile.c_str(),
                                                               config.tls->keyFile.c_str());
            // SSLServer does not throw for a bad certificate or key; is_valid() is the only sign
            // of it.
            if (!secure->is_valid())
                throw std::runtime_error("trace-sim: cannot use the certificate " +
                                         config.tls->certFile + " with the key " +
                                         config.tls->keyFile);
            http = std::move(secure);
        } else {
            http = std::make_unique<httplib::Server>();
        }
    }

    void handle(const httplib::Request& in, httplib::Response& out) {
        ReceivedRequest request;
        request.method = in.method;
        // "/x?a=1" gives the path "/x" and the query "a=1"; without a question mark the whole
        // target is the path and the query stays empty.
        const std::size_t question = in.target.find('?');
        request.path = in.target.substr(0, question);
        if (question != std::string::npos)
            request.query = in.target.substr(question + 1);
        for (const auto& [name, value] : in.headers)
            request.headers.emplace_back(name, value);
        request.body = in.body;

        const Answer answer = service.answer(request);
        // Status 0 marks a request whose answer is cut off.
        request.status = answer.closeConnection ? 0 : answer.status;
        {
            const std::lock_guard lock(mutex);
            received.push_back(request);
        }
        // Called after the lock is released, so an observer may itself call requests() without a
        // deadlock.
        if (observer)
            observer(request);

        if (answer.delay.count() > 0) {
            // The wait releases the mutex, so other requests are recorded meanwhile, and it ends
            // early once the destructor sets stopping.
            std::unique_lock lock(mutex);
            stopped.wait_for(lock, answer.delay, [this] { return stopping; });
        }
        for (const auto& [name, value] : answer.headers)
            out.set_header(name, value);
        if (answer.closeConnection) {
            // httplib gives a handler no socket to close; a body that stops coming does the
            // same to the client: the headers announce it all, half arrives, then the
            // connection ends.
            auto body = std::make_shared<std::string>(answer.body);
            // The provider runs after this method has returned, so it shares ownership of the
            // body. One byte more than the body is announced, which leaves even an empty body
            // incomplete. For 10 bytes, 11 are announced, 5 are written at offset 0, and at offset
            // 5 the false return ends the connection.
            out.set_content_provider(
                body->size() + 1, "application/json",
                [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    const std::size_t half = body->size() / 2;
                    if (offset >= half)
                        return false;
                    return sink.write(body->data() + offset, half - offset);
                });
            return;
        }
        out.status = answer.status;
        if (answer.chunked) {
            auto body = std::make_shared<std::string>(answer.body);
            out.set_chunked_content_provider("application/json", [body](std::size_t offset,
                                                                        httplib::DataSink& sink) {
                // A body of 100000 bytes goes out as 65536 and then 34464; the call after that
                // finds offset at the end and finishes. An empty body finishes on the first call.
                static constexpr std::size_t kChunk = 64 * 1024;
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                // A client that stops reading ends the write and with it the answer.
                return sink.write(body->data() + offset, std::min(kChunk, body->size() - offset));
            });
            return;
        }
        out.set_content(answer.body, "application/json");
    }

    SimulatedService service;
    Observer observer;
    bool tls;
    std::unique_ptr<httplib::Server> http;
    int port = 0;
    std::thread thread;
    std::atomic<bool> loopEnded{false};

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::vector<ReceivedRequest> received;
};

TraceServiceSimulator::TraceServiceSimulator(SimulatorConfig config, int port, Observer observer)
    : server_(std::make_unique<Server>(std::move(config), std::move(observer))) {
    httplib::Server& http = *server_->http;
    const auto handler = [this](const httplib::Request& in, httplib::Response& out) {
        server_->handle(in, out);
    };
    // The pattern matches every path, so which resources exist is left to SimulatedService alone.
    http.Get(".*", handler);
    http.Post(".*", handler);
    http.Put(".*", handler);
    http.Delete(".*", handler);
    // One request per connection, as the client makes them; the server then never sits on an
    // idle connection when it is told to stop.
    http.set_keep_alive_max_count(1);
    // port starts at 0 and bind_to_any_port gives a negative number on failure, so the single test
    // below catches a failure of either way of binding.
    if (port == 0) {
        server_->port = http.bind_to_any_port("127.0.0.1");
    } else if (http.bind_to_port("127.0.0.1", port)) {
        server_->port = port;
    }
    if (server_->port <= 0)
        throw std::runtime_error("trace-sim: cannot listen on 127.0.0.1:" + std::to_string(port));
    // The socket listens from here on; connections wait in its backlog until the loop runs.
    Server& server = *server_;
    server.thread = std::thread([&server] {
        server.http->listen_after_bind();
        // Set when the loop returns for whatever reason, so the constructor's wait below cannot
        // hang on a loop that ended before it was seen running.
        server.loopEnded = true;
    });
    // stop() does nothing to a server whose loop has not begun, and the destructor would then
    // wait for it forever: the simulator is handed out only once the loop runs.
    while (!http.is_running() && !server.loopEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!http.is_running()) {
        // The destructor does not run when the constructor throws, and destroying a thread that is
        // still joinable terminates the program, so it is joined here.
        server_->thread.join();
        throw std::runtime_error("trace-sim: the server on 127.0.0.1:" +
                                 std::to_string(server_->port) + " stopped at once");
    }
}

// The order matters: the flag is set under the mutex, so a handler about to wait cannot miss the
// notification, and the delays are woken before the join, which would otherwise last as long as
// they do.
TraceServiceSimulator::~TraceServiceSimulator() {
    {
        const std::lock_guard lock(server_->mutex);
        server_->stopping = true;
    }
    server_->stopped.notify_all();
    server_->http->stop();
    server_->thread.join();
}

int TraceServiceSimulator::port() const {
    return server_->port;
}

std::string TraceServiceSimulator::baseUrl() const {
    return (server_->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") +
           std::to_string(server_->port);
}

// The reference is valid only as long as the simulator lives.
SimulatedService& TraceServiceSimulator::service() {
    return server_->service;
}

// Returns a copy made under the lock, so the caller can go through it while server threads keep
// adding requests.
std::vector<ReceivedRequest> TraceServiceSimulator::requests() const {
    const std::lock_guard lock(server_->mutex);
    return server_->received;
}

void TraceServiceSimulator::clearRequests() {
    const std::lock_guard lock(server_->mutex);
    server_->received.clear();
}

}  // namespace tracesim
