#pragma once
// A request as the simulator received it, and what it answered.

#include <string>
#include <utility>
#include <vector>

namespace tracesim {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string query;  // as it arrived, not decoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int status = 0;  // the status answered; 0 when the simulator closed the connection instead

    // The first header of that name in any letter case; empty when there is none.
    std::string header(const std::string& name) const;
};

// One line for a person watching the simulator: method, path and query, the answer, the
// tokens and the body, with every password and token masked.
std::string describeMasked(const ReceivedRequest& request);

}  // namespace tracesim
