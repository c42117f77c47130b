#pragma once
// The traceability service's side of the conversation, without the sockets: authentication
// of both APIs, the token checks, the configured resources, and answers a test scripts for a
// path. Safe to call from the server's threads and the test's at once.

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ReceivedRequest.h"
#include "SimulatorConfig.h"

namespace tracesim {

inline constexpr const char* kTraceabilityLoginPath = "/Ecotrace/Autenticacao";
inline constexpr const char* kClassificationLoginPath = "/auth/get-token";

class SimulatedService final {
  public:
    explicit SimulatedService(SimulatorConfig config);

    // What to answer. A scripted answer for the path comes first (the next queued one, else
    // the standing one) and replaces everything the path would do, checks included. Paths,
    // scripted ones too, are those below the configuration's base path.
    Answer answer(const ReceivedRequest& request);

    // The path answers this from now on, until clearScript().
    void setAnswer(const std::string& path, Answer answer);
    // The next count requests to the path get this answer, after any queued before them.
    void failNext(const std::string& path, int count, Answer answer);
    void clearScript();

    // Every token handed out so far, in order, of both APIs.
    std::vector<std::string> tokensIssued() const;

  private:
    Answer login(const ReceivedRequest& request, bool classification);
    Answer serve(const Resource& resource, const ReceivedRequest& request) const;
    std::string newToken(bool classification);

    const SimulatorConfig config_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> standing_;
    std::map<std::string, std::deque<Answer>> queued_;
    std::set<std::string> accessTokens_;
    std::set<std::string> bearerTokens_;
    std::vector<std::string> issued_;
};

}  // namespace tracesim
