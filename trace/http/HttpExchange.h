#pragma once
// One request to the traceability service and what came of it: either the service's answer
// (any status, its body untouched) or a failure of the transport itself, worded for the
// operator. Plain values, so the client can keep, log and compare them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <cstddef>
#include <utility>
#include <variant>

namespace trace {

enum class HttpMethod { Get, Post, Put };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // http:// or https://, host, optional port, then path and query exactly as the service
    // expects them: nothing in them is URL-encoded (see HttpTransport for the one exception).
    QString url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // Sent as given; the caller encodes it (UTF-8). A GET has none: what it sends goes in the
    // query, and servers do not read a GET's body.
    QByteArray body;
    // Sent as Content-Type unless a header of that name is among the headers already.
    QByteArray contentType;
    // Sent as "Authorization: Bearer <token>" when not empty.
    QString bearerToken;
};

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

// Why no answer came. The kind is for code; the text is what the operator reads.
enum class TransportFailureKind {
    InvalidUrl,
    NotResolved,
    Refused,  // also a host with no route to it: the platform does not tell the two apart
    ConnectTimeout,
    ReadTimeout,
    // The server closed the connection before its answer was complete, or what it sent was
    // not HTTP.
    ConnectionClosed,
    Tls,
    UntrustedCertificate,
    CaFileUnreadable,
    AnswerTooLarge,  // the answer's body passed kMaxAnswerBytes
    Other,
};

struct TransportFailure {
    TransportFailureKind kind = TransportFailureKind::Other;
    QString text;
};

using HttpOutcome = std::variant<HttpAnswer, TransportFailure>;

// The largest answer body the client takes. The service's answers are a few hundred bytes;
// one of megabytes is not an answer to a request of ours (a misrouted download, a proxy's error
// page gone wrong), and reading it whole would hold the station and its memory for nothing.
// Four megabytes leave room for any real answer many times over.
inline constexpr std::size_t kMaxAnswerBytes = 4 * 1024 * 1024;

// Time-outs and trust for one path of the client.
struct TransportProfile {
    std::chrono::milliseconds connectTimeout{1000};
    std::chrono::milliseconds readTimeout{1000};
    // A plant's own CA certificate (PEM), trusted for https in addition to the system's store;
    // empty when the plant has none.
    QString caFile;
    // The whole request, from connecting to the answer's last byte. The two time-outs above
    // bound each wait for the next bytes; a server that sends a byte now and then never trips
    // them, and would hold the operator's thread for as long as it pleased.
    std::chrono::milliseconds totalTimeout{3000};
};

// The traceability path: one second to connect and one to read, three for the whole request,
// so that an unreachable, silent or dribbling service holds the station a few seconds per
// record at most.
TransportProfile traceabilityProfile(const QString& caFile);

// The automatic classification path.
TransportProfile classificationProfile(const QString& caFile);

}  // namespace trace
