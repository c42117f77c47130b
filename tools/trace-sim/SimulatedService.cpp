/*
 * Decides the answer to each request by trying, in order, the base path, the scripted answers, the
 * two logins and the configured resources, with 404 when none fits. A login issues a token into
 * the set of its own API, and resources that check tokens look them up there. One mutex guards the
 * scripts, the token sets and the list of issued tokens, while the configuration is const and read
 * without it.
 */
#include "SimulatedService.h"

#include <nlohmann/json.hpp>

#include <random>

namespace tracesim {

namespace {

using nlohmann::json;

Answer jsonAnswer(int status, const json& body) {
    return Answer{status, body.dump(), std::chrono::milliseconds(0), false};
}

// A missing member or one that is not a string reads as empty, so a login body with a numeric
// password is compared like any other instead of throwing.
std::string member(const json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

SimulatedService::SimulatedService(SimulatorConfig config) : config_(std::move(config)) {}

Answer SimulatedService::answer(const ReceivedRequest& received) {
    ReceivedRequest request = received;
    // With base path "/api", "/api/auth/get-token" becomes "/auth/get-token", while "/api" alone
    // and "/apix/y" get 404. The path is cut in a copy, so the caller's request keeps its full
    // path.
    if (!config_.basePath.empty()) {
        if (!request.path.starts_with(config_.basePath + "/"))
            return jsonAnswer(404, {{"error", "Recurso não encontrado: " + request.path}});
        request.path.erase(0, config_.basePath.size());
    }
    {
        // The lock must end with this block: login() and serve() lock the same non-recursive mutex
        // later and would deadlock if it were still held.
        const std::lock_guard lock(mutex_);
        auto queue = queued_.find(request.path);
        // A used-up queue stays in the map, hence the check for empty before falling back to the
        // standing answer.
        if (queue != queued_.end() && !queue->second.empty()) {
            Answer next = queue->second.front();
            queue->second.pop_front();
            return next;
        }
        if (const auto standing = standing_.find(request.path); standing != standing_.end())
            return standing->second;
    }
    if (request.path == kTraceabilityLoginPath)
        return login(request, false);
    if (request.path == kClassificationLoginPath)
        return login(request, true);
    // The first resource with this path decides, even when its method differs; serve() then
    // answers 405.
    for (const Resource& resource : config_.resources)
        if (resource.path == request.path)
            return serve(resource, request);
    return jsonAnswer(404, {{"error", "Recurso não encontrado: " + request.path}});
}

// Refuses in the order method (405), body (400), credentials (401), so a token is created only
// after all three pass. Only the traceability login compares the cnpj.
Answer SimulatedService::login(const ReceivedRequest& request, bool classification) {
    // The two APIs word their refusals differently: the traceability API in "error", the
    // classification API in "message".
    const char* reason = classification ? "message" : "error";
    if (request.method != "POST")
        return jsonAnswer(405, {{reason, "Método não permitido"}});
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object())
        return jsonAnswer(400, {{reason, "Corpo da requisição não é JSON"}});
    const ApiUser& user = classification ? config_.classificationUser : config_.traceabilityUser;
    const bool matches = member(body, "email") == user.email &&
                         member(body, "password") == user.password &&
                         (classification || member(body, "cnpj") == user.cnpj);
    if (!matches)
        return jsonAnswer(401, {{reason, "Usuário ou senha inválidos"}});
    return jsonAnswer(200, {{"token", newToken(classification)}});
}

Answer SimulatedService::serve(const Resource& resource, const ReceivedRequest& request) const {
    if (!resource.method.empty() && resource.method != request.method)
        return jsonAnswer(405, {{"error", "Método não permitido"}});
    // Held while the token sets are read, since a login on another thread may be inserting into
    // them.
    const std::lock_guard lock(mutex_);
    switch (resource.check) {
        case TokenCheck::AccessToken:
            if (!accessTokens_.contains(request.header("x-access-token")))
                return jsonAnswer(401, {{"error", "Token inválido ou ausente"}});
            break;
        case TokenCheck::Bearer: {
            const std::string authorization = request.header("Authorization");
            const std::string prefix = "Bearer ";
            // The prefix has to match exactly, letter case and single blank included; the rest of
            // the header is the token looked up.
            if (!authorization.starts_with(prefix) ||
                !bearerTokens_.contains(authorization.substr(prefix.size())))
                return jsonAnswer(401, {{"message", "Unauthorized"}});
            break;
        }
        case TokenCheck::None:
            break;
    }
    return resource.answer;
}

std::string SimulatedService::newToken(bool classification) {
    static constexpr char kHex[] = "0123456789abcdef";
    // One generator per thread, so the token is built without holding the lock. The result is the
    // prefix and 24 hex digits.
    thread_local std::mt19937 random{std::random_device{}()};
    std::string token = classification ? "ia-" : "tr-";
    for (int i = 0; i < 24; ++i)
        token += kHex[random() % 16];
    // The token is registered before it is returned, so a client can use it as soon as it has the
    // login's answer.
    const std::lock_guard lock(mutex_);
    (classification ? bearerTokens_ : accessTokens_).insert(token);
    issued_.push_back(token);
    return token;
}

void SimulatedService::setAnswer(const std::string& path, Answer answer) {
    const std::lock_guard lock(mutex_);
    standing_[path] = std::move(answer);
}

// Queued answers go before the standing one: after setAnswer() with 200 and failNext() with count
// 2 and 503, the path gives 503, 503, then 200. A count of 0 or less adds nothing.
void SimulatedService::failNext(const std::string& path, int count, Answer answer) {
    const std::lock_guard lock(mutex_);
    for (int i = 0; i < count; ++i)
        queued_[path].push_back(answer);
}

// Drops standing and queued answers alike, but tokens already issued stay valid.
void SimulatedService::clearScript() {
    const std::lock_guard lock(mutex_);
    standing_.clear();
    queued_.clear();
}

// Returns a copy taken under the lock, so later logins do not change it.
std::vector<std::string> SimulatedService::tokensIssued() const {
    const std::lock_guard lock(mutex_);
    return issued_;
}

}  // namespace tracesim
