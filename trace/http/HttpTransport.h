#pragma once
// Sends one request to the traceability service and returns its answer or why none came.
// Each request is a connection of its own, bounded by the profile's time-outs; https always
// verifies the server's certificate (system store plus the plant's CA file, if any). Redirects
// are not followed: a 3xx is an answer like any other, which the client's paths do not accept.
// The service publishes fixed addresses and has no reason to send us elsewhere; following
// would carry the record and the token to whatever server the answer names, and a redirect
// loop would cost a round trip per hop on the operator's thread. An answer body above
// kMaxAnswerBytes is refused as a failure. Looking the host's name up is the
// platform's resolver's business and outside the time-outs.
//
// Failure texts. The client tells the operator "Servidor não Localizado" for any failure whose
// text holds "Socket Error", as the plant has always read it, so every failure that means the
// server could not be reached begins with "Socket Error - ": the name did not resolve, the
// connection was refused (or had no route), or connecting timed out. A server that was reached
// but did not answer in time, closed the connection or failed TLS is not "not found", and its
// text says what happened instead.

#include "HttpExchange.h"

namespace trace {

class HttpTransport final {
  public:
    explicit HttpTransport(TransportProfile profile);

    // Throws std::invalid_argument for a GET with a body: a caller's mistake, not the
    // service's, and sending it would lose the body without a word.
    HttpOutcome send(const HttpRequest& request) const;

    const TransportProfile& profile() const { return profile_; }

  private:
    TransportProfile profile_;
};

}  // namespace trace
