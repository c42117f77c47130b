#pragma once
// A request's full URL taken apart into what the HTTP client needs: the server it connects to
// and the request target it sends.

#include <QString>
#include <optional>
#include <string>

namespace trace {

struct RequestUrl {
    bool https = false;
    std::string host;  // as written, without the brackets of an IPv6 address
    int port = 0;      // the scheme's default when the URL names none
    // Path and query as given: "&", "=", "+" and "%" travel untouched, so a value the caller
    // put in unencoded reaches the service unencoded. Only bytes that cannot stand in an HTTP
    // request line at all (blanks, control characters, non-ASCII) are written as %XX; sent
    // raw they would break the line and no server would read the request.
    std::string target;
};

// Nothing when the URL is not http:// or https:// with a host and a valid port.
std::optional<RequestUrl> parseRequestUrl(const QString& url);

}  // namespace trace
