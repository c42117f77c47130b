/*
 * Builds a SimulatorConfig from JSON text, starting from the struct's own defaults and replacing
 * only what the text gives. parseSimulatorConfig walks the root object and hands each user and
 * each resource to a small reader above it. Those readers throw std::runtime_error for what they
 * check themselves; type and lookup errors of the JSON library pass through them and are turned
 * into the same type at the end, so a caller has one kind to catch. Members with other names are
 * ignored.
 */
#include "SimulatorConfig.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tracesim {

namespace {

using nlohmann::json;

std::string text(const json& object, const char* name, const std::string& fallback) {
    const auto member = object.find(name);
    if (member == object.end())
        return fallback;
    // A null is not text either: "email": null is refused, while leaving the member out keeps the
    // fallback.
    if (!member->is_string())
        throw std::runtime_error(std::string("\"") + name + "\" must be text");
    return member->get<std::string>();
}

ApiUser user(const json& object, const ApiUser& fallback) {
    if (!object.is_object())
        throw std::runtime_error("an API user must be an object");
    return ApiUser{text(object, "cnpj", fallback.cnpj), text(object, "email", fallback.email),
                   text(object, "password", fallback.password)};
}

TokenCheck tokenCheck(const std::string& name) {
    if (name == "x-access-token")
        return TokenCheck::AccessToken;
    if (name == "bearer")
        return TokenCheck::Bearer;
    if (name == "none")
        return TokenCheck::None;
    throw std::runtime_error("\"token\" must be x-access-token, bearer or none, not " + name);
}

Resource resource(const json& object) {
    if (!object.is_object())
        throw std::runtime_error("a resource must be an object");
    Resource r;
    r.path = text(object, "path", "");
    if (r.path.empty() || r.path.front() != '/')
        throw std::runtime_error("a resource needs a \"path\" beginning with /");
    r.method = text(object, "method", "");
    r.check = tokenCheck(text(object, "token", "x-access-token"));
    // value() falls back only when the member is missing; "status": "200" throws a json exception,
    // which parseSimulatorConfig converts.
    r.answer.status = object.value("status", 200);
    // A text body is sent as its bare characters, without the JSON quotes; any other value is sent
    // as compact JSON.
    const auto body = object.find("body");
    if (body == object.end())
        r.answer.body = R"({"success":true,"msg":"Registro recebido"})";
    else
        r.answer.body = body->is_string() ? body->get<std::string>() : body->dump();
    r.answer.delay = std::chrono::milliseconds(object.value("delayMs", 0));
    r.answer.closeConnection = object.value("close", false);
    r.answer.chunked = object.value("chunked", false);
    // A named copy, because items() only refers to the object it iterates and must not outlive it.
    const json headers = object.value("headers", json::object());
    for (const auto& [name, value] : headers.items())
        r.answer.headers.emplace_back(name, value.get<std::string>());
    return r;
}

}  // namespace

SimulatorConfig parseSimulatorConfig(const std::string& text) {
    // With false as the last argument malformed text gives a discarded value instead of an
    // exception, and that is not an object, so the next check covers both cases.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object())
        throw std::runtime_error("the configuration is not a JSON object");
    SimulatorConfig config;
    try {
        if (root.contains("traceability"))
            config.traceabilityUser = user(root["traceability"], config.traceabilityUser);
        if (root.contains("classification"))
            config.classificationUser = user(root["classification"], config.classificationUser);
        config.basePath = root.value("basePath", std::string());
        for (const json& entry : root.value("resources", json::array()))
            config.resources.push_back(resource(entry));
        if (root.contains("tls")) {
            // at() throws when either member is missing, so config.tls holds both file names or
            // stays unset.
            const json& tls = root["tls"];
            config.tls =
                TlsFiles{tls.at("cert").get<std::string>(), tls.at("key").get<std::string>()};
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(e.what());
    }
    return config;
}

}  // namespace tracesim
