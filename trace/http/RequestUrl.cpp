/*
 * Takes a URL apart from left to right: scheme, then host and optional port, then path and query.
 * Each step gives up with nothing at the first part it cannot accept, so a RequestUrl is returned
 * only when complete. The work is done on UTF-8 bytes, and the target is escaped last.
 */
#include "RequestUrl.h"

#include <QByteArray>

namespace trace {

namespace {

// A leading "/" is supplied when the URL has no path, so an empty text becomes "/" and "?a=1"
// becomes "/?a=1". An "é" is two UTF-8 bytes and leaves as "%C3%A9".
std::string requestTarget(const QByteArray& pathAndQuery) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string target;
    if (!pathAndQuery.startsWith('/'))
        target += '/';
    for (const char c : pathAndQuery) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            target += '%';
            target += kHex[byte >> 4];
            target += kHex[byte & 0x0F];
        } else {
            target += c;
        }
    }
    return target;
}

std::optional<int> portNumber(const QByteArray& text) {
    // Five characters are enough for 65535; a longer text is refused before conversion, even one
    // padded with zeros.
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    bool ok = false;
    const int port = text.toInt(&ok);
    // toInt would take a sign or blanks; a port is digits only.
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace

std::optional<RequestUrl> parseRequestUrl(const QString& url) {
    const QByteArray bytes = url.trimmed().toUtf8();
    const qsizetype schemeEnd = bytes.indexOf("://");
    if (schemeEnd < 0)
        return std::nullopt;
    RequestUrl parsed;
    const QByteArray scheme = bytes.left(schemeEnd).toLower();
    if (scheme == "https")
        parsed.https = true;
    else if (scheme != "http")
        return std::nullopt;

    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = authorityStart;
    // A query may follow the host with no path between them, so "?" ends the authority just as "/"
    // does.
    while (authorityEnd < bytes.size() && bytes[authorityEnd] != '/' && bytes[authorityEnd] != '?')
        ++authorityEnd;
    const QByteArray authority = bytes.mid(authorityStart, authorityEnd - authorityStart);
    if (authority.isEmpty() || authority.contains('@'))
        return std::nullopt;

    QByteArray host;
    QByteArray portText;
    // "[::1]:8080" gives host "::1" and port text "8080": the brackets keep the address's own
    // colons apart from the port's.
    if (authority.startsWith('[')) {
        const qsizetype close = authority.indexOf(']');
        if (close < 0)
            return std::nullopt;
        host = authority.mid(1, close - 1);
        const QByteArray rest = authority.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(':'))
                return std::nullopt;
            portText = rest.mid(1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    } else {
        const qsizetype colon = authority.indexOf(':');
        host = colon < 0 ? authority : authority.left(colon);
        if (colon >= 0) {
            portText = authority.mid(colon + 1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    }
    if (host.isEmpty())
        return std::nullopt;
    // Empty here means that no port colon was written; "host:" was already refused above.
    if (portText.isEmpty()) {
        parsed.port = parsed.https ? 443 : 80;
    } else {
        const std::optional<int> port = portNumber(portText);
        if (!port)
            return std::nullopt;
        parsed.port = *port;
    }
    parsed.host = host.toStdString();
    parsed.target = requestTarget(bytes.mid(authorityEnd));
    return parsed;
}

}  // namespace trace
