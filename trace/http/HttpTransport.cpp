#include "HttpTransport.h"

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/x509.h>

#include <QHostAddress>
#include <QHostInfo>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "RequestUrl.h"

namespace trace {

namespace {

using std::chrono::milliseconds;

template <typename Client>
void setTimeouts(Client& client, const TransportProfile& profile) {
    client.set_connection_timeout(profile.connectTimeout);
    client.set_read_timeout(profile.readTimeout);
    // Sending a record is small, but a peer that stops reading must not hold the station
    // longer than one that stops answering.
    client.set_write_timeout(profile.readTimeout);
}

const char* methodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
    }
    return "GET";
}

QString addressOf(const RequestUrl& url) {
    const QString host = QString::fromStdString(url.host);
    return (host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2") : QStringLiteral("%1:%2"))
        .arg(host)
        .arg(url.port);
}

// httplib reports a failed name lookup and a refused connection alike; a second lookup, only
// on this failure path, tells them apart. A literal address always "resolves".
bool hostResolves(const std::string& host) {
    const QString name = QString::fromStdString(host);
    if (!QHostAddress(name).isNull())
        return true;
    return QHostInfo::fromName(name).error() == QHostInfo::NoError;
}

TransportFailure failure(TransportFailureKind kind, QString text) {
    return TransportFailure{kind, std::move(text)};
}

TransportFailure describe(httplib::Error error, const RequestUrl& url, milliseconds elapsed,
                          long verifyResult, const TransportProfile& profile) {
    const QString address = addressOf(url);
    const auto connectTimedOut = [&] {
        return failure(TransportFailureKind::ConnectTimeout,
                       QStringLiteral("Socket Error - tempo esgotado conectando a %1 (%2 ms)")
                           .arg(address)
                           .arg(profile.connectTimeout.count()));
    };
    const auto untrusted = [&] {
        return failure(
            TransportFailureKind::UntrustedCertificate,
            QStringLiteral("Certificado do servidor %1 não é confiável: %2")
                .arg(address, QString::fromUtf8(X509_verify_cert_error_string(verifyResult))));
    };
    switch (error) {
        case httplib::Error::Connection:
            if (!hostResolves(url.host))
                return failure(TransportFailureKind::NotResolved,
                               QStringLiteral("Socket Error - endereço não encontrado: %1")
                                   .arg(QString::fromStdString(url.host)));
            if (elapsed >= profile.connectTimeout)
                return connectTimedOut();
            return failure(TransportFailureKind::Refused,
                           QStringLiteral("Socket Error - conexão recusada por %1").arg(address));
        case httplib::Error::ConnectionTimeout:
            return connectTimedOut();
        // httplib does not tell a read that timed out from one the peer ended, nor either from
        // bytes that are not HTTP: the time spent tells the first apart. Whichever it was, no
        // answer that can be read came.
        case httplib::Error::Read:
        case httplib::Error::Write:
            if (elapsed >= profile.readTimeout)
                return failure(TransportFailureKind::ReadTimeout,
                               QStringLiteral("Tempo esgotado esperando a resposta de %1 (%2 ms)")
                                   .arg(address)
                                   .arg(profile.readTimeout.count()));
            return failure(
                TransportFailureKind::ConnectionClosed,
                QStringLiteral("%1 encerrou a conexão sem uma resposta válida").arg(address));
        case httplib::Error::SSLServerVerification:
            // The chain was trusted but the certificate names another server: said as such,
            // since "not trusted: ok" would send whoever reads it after the wrong CA.
            if (verifyResult == X509_V_OK)
                return failure(TransportFailureKind::UntrustedCertificate,
                               QStringLiteral("Certificado do servidor %1 não é confiável: "
                                              "emitido para outro nome")
                                   .arg(address));
            return untrusted();
        case httplib::Error::SSLConnection:
            if (verifyResult != X509_V_OK)
                return untrusted();
            return failure(TransportFailureKind::Tls,
                           QStringLiteral("Falha na negociação TLS com %1").arg(address));
        case httplib::Error::SSLLoadingCerts:
            return failure(TransportFailureKind::CaFileUnreadable,
                           QStringLiteral("Não foi possível carregar os certificados confiáveis "
                                          "para %1")
                               .arg(address));
        default:
            return failure(TransportFailureKind::Other,
                           QStringLiteral("Falha na comunicação com %1 (%2)")
                               .arg(address, QString::fromStdString(httplib::to_string(error))));
    }
}

// A URL for a failure text: any "user:password@" in it is left out, since the text ends up in
// the log and in front of the operator.
QString withoutUserInfo(const QString& url) {
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    const qsizetype start = scheme < 0 ? 0 : scheme + 3;
    qsizetype end = start;
    while (end < url.size() && url.at(end) != QLatin1Char('/') && url.at(end) != QLatin1Char('?'))
        ++end;
    const qsizetype at = url.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at < start)
        return url;
    return url.left(start) + QStringLiteral("***@") + url.mid(at + 1);
}

// Collects an answer's body up to kMaxAnswerBytes and refuses the rest, with the length the
// answer announced when it announced one.
class BoundedBody {
  public:
    httplib::ContentReceiverWithProgress receiver() {
        return [this](const char* data, std::size_t length, std::uint64_t, std::uint64_t total) {
            if (total > kMaxAnswerBytes || body_.size() + length > kMaxAnswerBytes) {
                tooLarge_ = true;
                return false;
            }
            body_.append(data, static_cast<qsizetype>(length));
            return true;
        };
    }
    bool tooLarge() const { return tooLarge_; }
    QByteArray take() { return std::move(body_); }

  private:
    QByteArray body_;
    bool tooLarge_ = false;
};

// Stops a request from a thread of its own once it has taken limit in all. httplib bounds each
// wait for bytes but not their sum; stop() shuts the request's socket, which is safe while the
// request runs on another thread, and the read in progress then fails at once.
class Deadline {
  public:
    Deadline(httplib::ClientImpl& client, milliseconds limit)
        : watcher_([this, &client, limit] {
              std::unique_lock lock(mutex_);
              if (!finished_changed_.wait_for(lock, limit, [this] { return finished_; })) {
                  expired_ = true;
                  client.stop();
              }
          }) {}
    ~Deadline() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        finished_changed_.notify_one();
        watcher_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    bool expired() const {
        const std::lock_guard lock(mutex_);
        return expired_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable finished_changed_;
    bool finished_ = false;
    bool expired_ = false;
    std::thread watcher_;  // last: it starts once the members it uses exist
};

// Adds the plant's CA to the client's trust. The system store is added by httplib itself when
// the first connection is made, since the client names no CA file or folder of its own.
bool trustCaFile(httplib::SSLClient& client, const QString& caFile) {
    const QByteArray path = caFile.toLocal8Bit();
    if (SSL_CTX_load_verify_locations(client.ssl_context(), path.constData(), nullptr) == 1)
        return true;
    // The reason is in OpenSSL's queue; our message names the file, so clear it rather than
    // leave it to the next caller of OpenSSL on this thread.
    ERR_clear_error();
    return false;
}

}  // namespace

TransportProfile traceabilityProfile(const QString& caFile) {
    return TransportProfile{milliseconds(1000), milliseconds(1000), caFile, milliseconds(3000)};
}

// The classification service is reached over the plant's internet link rather than its own
// network, so connecting gets two seconds; it grades the carcass while we wait, which takes
// longer than storing a record, so reading gets five, and the whole request twelve. All still
// bound the wait on the operator's thread: a silent service costs about 7 s an attempt, some
// 21 s over the three attempts, where the platform's REST defaults would have held the station
// for minutes.
TransportProfile classificationProfile(const QString& caFile) {
    return TransportProfile{milliseconds(2000), milliseconds(5000), caFile, milliseconds(12000)};
}

HttpTransport::HttpTransport(TransportProfile profile) : profile_(std::move(profile)) {}

HttpOutcome HttpTransport::send(const HttpRequest& request) const {
    if (request.method == HttpMethod::Get && !request.body.isEmpty())
        throw std::invalid_argument("trace::HttpTransport: a GET request carries no body");
    const std::optional<RequestUrl> url = parseRequestUrl(request.url);
    if (!url)
        return failure(
            TransportFailureKind::InvalidUrl,
            QStringLiteral("Endereço de serviço inválido: %1").arg(withoutUserInfo(request.url)));

    std::unique_ptr<httplib::ClientImpl> client;
    if (url->https) {
        auto tls = std::make_unique<httplib::SSLClient>(url->host, url->port);
        tls->enable_server_certificate_verification(true);
        if (!profile_.caFile.isEmpty() && !trustCaFile(*tls, profile_.caFile))
            return failure(
                TransportFailureKind::CaFileUnreadable,
                QStringLiteral("Não foi possível ler o certificado CA %1").arg(profile_.caFile));
        client = std::move(tls);
    } else {
        client = std::make_unique<httplib::ClientImpl>(url->host, url->port);
    }
    setTimeouts(*client, profile_);
    // The target is sent as RequestUrl built it, not re-encoded by httplib.
    client->set_url_encode(false);
    if (!request.bearerToken.isEmpty())
        client->set_bearer_token_auth(request.bearerToken.toStdString());

    httplib::Request out;
    out.method = methodName(request.method);
    out.path = url->target;
    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        out.headers.emplace(name.toStdString(), value.toStdString());
        hasContentType = hasContentType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
    }
    if (!hasContentType && !request.contentType.isEmpty())
        out.headers.emplace("Content-Type", request.contentType.toStdString());
    out.body = request.body.toStdString();

    BoundedBody body;
    out.content_receiver = body.receiver();

    const auto started = std::chrono::steady_clock::now();
    bool expired = false;
    const httplib::Result result = [&] {
        const Deadline deadline(*client, profile_.totalTimeout);
        httplib::Result sent = client->send(out);
        expired = deadline.expired();
        return sent;
    }();
    if (result)
        return HttpAnswer{result->status, body.take()};
    if (expired)
        return failure(TransportFailureKind::ReadTimeout,
                       QStringLiteral("Tempo esgotado: a resposta de %1 não terminou em %2 ms")
                           .arg(addressOf(*url))
                           .arg(profile_.totalTimeout.count()));
    if (body.tooLarge())
        return failure(TransportFailureKind::AnswerTooLarge,
                       QStringLiteral("A resposta de %1 passa do limite de %2 bytes")
                           .arg(addressOf(*url))
                           .arg(kMaxAnswerBytes));
    const auto elapsed =
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
    const long verifyResult =
        url->https ? static_cast<httplib::SSLClient&>(*client).get_openssl_verify_result()
                   : X509_V_OK;
    return describe(result.error(), *url, elapsed, verifyResult, profile_);
}

}  // namespace trace
