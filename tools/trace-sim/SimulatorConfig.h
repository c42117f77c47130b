#pragma once
// What the traceability service simulator accepts and answers: the API users, the resources
// it serves, and, for https, its certificate. Read from a small JSON file by trace-sim.

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tracesim {

// One answer as the simulator gives it. A delay holds the answer back (long enough, it
// provokes the client's read time-out); closeConnection ends the connection in the middle of
// the answer instead of completing it: the headers announce the whole body, half of it comes,
// then the connection ends. The body is bytes, not necessarily text or UTF-8. chunked sends it
// without a length, in chunks, as a server streaming an answer of unknown size does. headers
// are added to the answer's own (a "Location" for a redirect).
struct Answer {
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
    bool closeConnection = false;
    bool chunked = false;
    std::vector<std::pair<std::string, std::string>> headers{};
};

// How a resource checks the caller: the traceability API's "x-access-token", the
// classification API's "Authorization: Bearer", or not at all.
enum class TokenCheck { AccessToken, Bearer, None };

struct Resource {
    std::string path;    // "/Ecotrace/EnviaClassificacaoAbate"
    std::string method;  // "GET", "POST" or "PUT"; empty takes any
    TokenCheck check = TokenCheck::AccessToken;
    Answer answer;
};

struct ApiUser {
    std::string cnpj;  // the traceability API only
    std::string email;
    std::string password;
};

struct TlsFiles {
    std::string certFile;
    std::string keyFile;
};

struct SimulatorConfig {
    ApiUser traceabilityUser{"12345678000190", "integracao@frigorifico.demo", "senha-demo"};
    ApiUser classificationUser{"", "ia@frigorifico.demo", "senha-ia-demo"};
    std::vector<Resource> resources;
    std::optional<TlsFiles> tls;
    // The path the service is published under ("/api"), empty for the server's root: every
    // path above, the login paths included, is served below it, and nothing outside it is.
    std::string basePath;
};

// Throws std::runtime_error naming what is wrong. Members not given keep the defaults above.
//   {"traceability": {"cnpj": "...", "email": "...", "password": "..."},
//    "classification": {"email": "...", "password": "..."},
//    "resources": [{"path": "/x", "method": "POST", "token": "x-access-token|bearer|none",
//                   "status": 200, "body": {...} or "text", "delayMs": 0, "close": false,
//                   "chunked": false, "headers": {"Location": "/x"}}],
//    "tls": {"cert": "server.pem", "key": "server.key"}, "basePath": "/api"}
SimulatorConfig parseSimulatorConfig(const std::string& json);

}  // namespace tracesim
