#pragma once
// What the transport tests share: requests written briefly, and the simulator's records read
// back as Qt values.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "tools/trace-sim/TraceServiceSimulator.h"
#include "trace/http/HttpExchange.h"

inline QString q(const std::string& text) {
    return QString::fromStdString(text);
}

inline trace::HttpRequest request(trace::HttpMethod method, const QString& url,
                                  const QByteArray& body = {}) {
    trace::HttpRequest r;
    r.method = method;
    r.url = url;
    r.body = body;
    return r;
}

inline QString urlOf(const tracesim::TraceServiceSimulator& sim, const char* pathAndQuery) {
    return q(sim.baseUrl()) + QString::fromUtf8(pathAndQuery);
}

// The answer of an outcome that must have one; a failure fails the test with its text.
inline trace::HttpAnswer answerOf(const trace::HttpOutcome& outcome) {
    if (const auto* failure = std::get_if<trace::TransportFailure>(&outcome)) {
        ADD_FAILURE() << "no answer: " << failure->text.toStdString();
        return {-1, {}};
    }
    return std::get<trace::HttpAnswer>(outcome);
}

inline trace::TransportFailure failureOf(const trace::HttpOutcome& outcome) {
    if (const auto* answer = std::get_if<trace::HttpAnswer>(&outcome)) {
        ADD_FAILURE() << "answered " << answer->status << ": " << answer->body.toStdString();
        return {};
    }
    return std::get<trace::TransportFailure>(outcome);
}
