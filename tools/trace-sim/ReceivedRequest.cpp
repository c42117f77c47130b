/*
 * Turns a received request into a single log line with its secrets replaced, and looks up headers
 * without regard to letter case. The query is masked as name=value pairs; the body is masked as
 * JSON when it parses and as pairs otherwise. Both ways share one list of secret names, so a name
 * added there is masked in either form.
 */
#include "ReceivedRequest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace tracesim {

namespace {

constexpr const char* kMask = "***";

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isSecretName(const std::string& name) {
    const std::string n = lower(name);
    return n == "password" || n == "senha" || n == "token" || n == "access_token";
}

// Changes the value in place. Under a secret name the whole value is replaced, even an object or
// array; other values are searched to any depth.
void maskJson(nlohmann::json& json) {
    if (json.is_object()) {
        for (auto& [name, value] : json.items()) {
            if (isSecretName(name))
                value = kMask;
            else
                maskJson(value);
        }
    } else if (json.is_array()) {
        for (auto& value : json)
            maskJson(value);
    }
}

// name=value pairs separated by "&", as in a query or a form body.
std::string maskPairs(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    // "email=x&senha=y" becomes "email=x&senha=***". The last pass sets end to the text's size, so
    // start passes it and the loop ends. After a trailing "&" one more pass handles an empty pair.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && isSecretName(pair.substr(0, equals)))
            out += pair.substr(0, equals + 1) + kMask;
        else
            out += pair;
        if (end < text.size())
            out += '&';
        start = end + 1;
    }
    return out;
}

std::string maskBody(const std::string& body) {
    // The false argument makes a parse failure return a discarded value instead of throwing.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        // Kept to one line whatever the body holds.
        std::string masked = maskPairs(body);
        std::replace_if(
            masked.begin(), masked.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        return masked;
    }
    maskJson(json);
    return json.dump();
}

}  // namespace

std::string ReceivedRequest::header(const std::string& name) const {
    const std::string wanted = lower(name);
    for (const auto& [key, value] : headers)
        if (lower(key) == wanted)
            return value;
    return {};
}

std::string describeMasked(const ReceivedRequest& request) {
    std::string line = request.method + ' ' + request.path;
    if (!request.query.empty())
        line += '?' + maskPairs(request.query);
    line +=
        request.status == 0 ? " -> (conexão encerrada)" : " -> " + std::to_string(request.status);
    if (!request.header("x-access-token").empty())
        line += std::string(" x-access-token: ") + kMask;
    const std::string authorization = request.header("Authorization");
    if (!authorization.empty()) {
        // Keeps the scheme for the reader: "Bearer abc" shows as "Bearer ***", and a value without
        // a blank shows only the mask.
        const std::size_t blank = authorization.find(' ');
        line += " Authorization: " +
                (blank == std::string::npos ? std::string() : authorization.substr(0, blank + 1)) +
                kMask;
    }
    if (!request.body.empty())
        line += ' ' + maskBody(request.body);
    return line;
}

}  // namespace tracesim
