#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>

#include "LocalPorts.h"
#include "ScopedEnv.h"
#include "TransportTestSupport.h"
#include "tools/trace-sim/RawAnswerServer.h"
#include "tools/trace-sim/TestCertificates.h"
#include "trace/http/HttpTransport.h"
#include "trace/http/ServiceErrorTexts.h"

namespace {

using trace::HttpMethod;
using trace::TransportFailureKind;

tracesim::SimulatorConfig openResource() {
    tracesim::SimulatorConfig config;
    config.resources.push_back(
        {"/Ecotrace/Registro", "", tracesim::TokenCheck::None, {200, R"({"success":true})"}});
    return config;
}

class HttpTransportTest : public ::testing::Test {
  protected:
    tracesim::TraceServiceSimulator sim_{openResource()};
    trace::HttpTransport transport_{trace::traceabilityProfile({})};
};

TEST_F(HttpTransportTest, SendsMethodHeadersAndBodyAsGivenAndReturnsTheAnswer) {
    for (const auto& [method, name] :
         {std::pair{HttpMethod::Get, "GET"}, std::pair{HttpMethod::Post, "POST"},
          std::pair{HttpMethod::Put, "PUT"}}) {
        SCOPED_TRACE(name);
        sim_.clearRequests();
        const QByteArray body =
            method == HttpMethod::Get ? QByteArray() : QByteArray("{\"lado\":\"traseiro ç\"}");
        trace::HttpRequest r = request(method, urlOf(sim_, "/Ecotrace/Registro"), body);
        r.headers = {{"Cache-Control", "no-cache"}, {"x-access-token", "abc.def"}};
        r.contentType = "application/json";

        const trace::HttpAnswer answer = answerOf(transport_.send(r));
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, QByteArray(R"({"success":true})"));

        const auto received = sim_.requests();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method, name);
        EXPECT_EQ(received[0].path, "/Ecotrace/Registro");
        EXPECT_EQ(received[0].header("Cache-Control"), "no-cache");
        EXPECT_EQ(received[0].header("x-access-token"), "abc.def");
        EXPECT_EQ(received[0].header("Content-Type"), "application/json");
        EXPECT_EQ(received[0].header("Authorization"), "");
        EXPECT_EQ(received[0].body, body.toStdString());
    }
    EXPECT_THROW(transport_.send(request(HttpMethod::Get, urlOf(sim_, "/Ecotrace/Registro"), "{}")),
                 std::invalid_argument);
}

// A content type among the headers is the caller's choice; it is not sent twice.
TEST_F(HttpTransportTest, AContentTypeHeaderTakesThePlaceOfTheContentType) {
    trace::HttpRequest r = request(HttpMethod::Post, urlOf(sim_, "/Ecotrace/Registro"), "{}");
    r.headers = {{"Content-type", "application/json"}};
    r.contentType = "text/plain";
    answerOf(transport_.send(r));
    const auto received = sim_.requests();
    ASSERT_EQ(received.size(), 1u);
    int contentTypes = 0;
    for (const auto& [name, value] : received[0].headers)
        if (QByteArray::fromStdString(name).compare("content-type", Qt::CaseInsensitive) == 0) {
            ++contentTypes;
            EXPECT_EQ(value, "application/json");
        }
    EXPECT_EQ(contentTypes, 1);
}

TEST_F(HttpTransportTest, QueryTravelsAsGivenExceptWhatCannotStandInARequestLine) {
    struct Case {
        const char* pathAndQuery;
        const char* path;
        const char* query;
    };
    const Case cases[] = {
        {"/Ecotrace/Registro?sequenceNr=12&3&sideNr=1&slaughterDt=2024-05-06", "/Ecotrace/Registro",
         "sequenceNr=12&3&sideNr=1&slaughterDt=2024-05-06"},
        // Already-encoded text and "+" are not encoded again.
        {"/Ecotrace/Registro?a=%41+b&c==d", "/Ecotrace/Registro", "a=%41+b&c==d"},
        // A blank or a non-ASCII letter cannot travel raw: written as %XX, nothing else is.
        {"/Ecotrace/Registro?sequenceNr=A 1&lote=ç", "/Ecotrace/Registro",
         "sequenceNr=A%201&lote=%C3%A7"},
        {"/Ecotrace/Registro", "/Ecotrace/Registro", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathAndQuery);
        sim_.clearRequests();
        answerOf(transport_.send(request(HttpMethod::Get, urlOf(sim_, c.pathAndQuery))));
        const auto received = sim_.requests();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].path, c.path);
        EXPECT_EQ(received[0].query, c.query);
    }
}

TEST_F(HttpTransportTest, BearerTokenGoesAsAuthorization) {
    trace::HttpRequest r = request(HttpMethod::Get, urlOf(sim_, "/Ecotrace/Registro?x=1"));
    r.bearerToken = QStringLiteral("ia-token-123");
    answerOf(transport_.send(r));
    const auto received = sim_.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("Authorization"), "Bearer ia-token-123");
}

// Any status is an answer: what it means is the client's to judge, and it needs the body.
TEST_F(HttpTransportTest, AnErrorStatusComesBackWithItsBody) {
    for (const int status : {400, 401, 404, 500, 503}) {
        SCOPED_TRACE(status);
        const std::string body = R"({"error":"Falha )" + std::to_string(status) + "\"}";
        sim_.service().failNext("/Ecotrace/Registro", 1, {status, body});
        const trace::HttpAnswer answer =
            answerOf(transport_.send(request(HttpMethod::Post, urlOf(sim_, "/Ecotrace/Registro"))));
        EXPECT_EQ(answer.status, status);
        EXPECT_EQ(answer.body, QByteArray::fromStdString(body));
    }
}

TEST_F(HttpTransportTest, AnInvalidUrlFailsWithoutARequest) {
    const QString port = QString::number(sim_.port());
    for (const QString& url :
         {QStringLiteral("ftp://127.0.0.1:%1/x").arg(port),
          QStringLiteral("127.0.0.1:%1/x").arg(port), QStringLiteral("http://:%1/x").arg(port),
          QStringLiteral("http://127.0.0.1:99999/x"), QStringLiteral("http://127.0.0.1:/x"),
          QStringLiteral("http://127.0.0.1:8a/x"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        const trace::TransportFailure failure =
            failureOf(transport_.send(request(HttpMethod::Get, url)));
        EXPECT_EQ(failure.kind, TransportFailureKind::InvalidUrl);
        EXPECT_TRUE(failure.text.contains(url)) << failure.text.toStdString();
    }
    // Credentials written into the URL are refused too, and kept out of the text, which the
    // log and the operator read.
    const trace::TransportFailure withUser = failureOf(transport_.send(
        request(HttpMethod::Get, QStringLiteral("http://user:segredo@127.0.0.1:%1/x").arg(port))));
    EXPECT_EQ(withUser.kind, TransportFailureKind::InvalidUrl);
    EXPECT_EQ(withUser.text,
              QStringLiteral("Endereço de serviço inválido: http://***@127.0.0.1:%1/x").arg(port));
    EXPECT_TRUE(sim_.requests().empty());
}

// A server that cannot be reached reads as a socket error, so the operator is told the server
// was not found; the text itself says which.
TEST_F(HttpTransportTest, AnUnreachableServerIsASocketError) {
    const RefusingPort refusing;
    const UnansweredPort unanswered;
    struct Case {
        QString url;
        TransportFailureKind kind;
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/x").arg(refusing.port()),
         TransportFailureKind::Refused},
        {QStringLiteral("https://127.0.0.1:%1/x").arg(refusing.port()),
         TransportFailureKind::Refused},
        // .invalid never resolves, wherever the tests run.
        {QStringLiteral("http://servidor.invalid/x"), TransportFailureKind::NotResolved},
        {QStringLiteral("http://127.0.0.1:%1/x").arg(unanswered.port()),
         TransportFailureKind::ConnectTimeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const auto started = std::chrono::steady_clock::now();
        const trace::TransportFailure failure =
            failureOf(transport_.send(request(HttpMethod::Post, c.url, "{}")));
        const auto elapsed = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(failure.kind, c.kind) << failure.text.toStdString();
        EXPECT_TRUE(failure.text.startsWith(QLatin1String("Socket Error - ")))
            << failure.text.toStdString();
        EXPECT_EQ(trace::serverNotFoundOr(failure.text),
                  QStringLiteral("Socket Error - Servidor não Localizado"));
        // The connect time-out bounds the wait (generously: this is not a measurement).
        EXPECT_LT(elapsed, std::chrono::seconds(3));
    }
}

// A server that takes the request and never answers holds the station for the read time-out,
// then the failure says so: the server was found, so it is no socket error.
TEST_F(HttpTransportTest, ASilentServerFailsAfterTheReadTimeout) {
    sim_.service().setAnswer("/Ecotrace/Registro", {200, "{}", std::chrono::seconds(30)});
    const auto started = std::chrono::steady_clock::now();
    const trace::TransportFailure failure =
        failureOf(transport_.send(request(HttpMethod::Post, urlOf(sim_, "/Ecotrace/Registro"))));
    const auto elapsed = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(failure.kind, TransportFailureKind::ReadTimeout) << failure.text.toStdString();
    EXPECT_EQ(trace::serverNotFoundOr(failure.text), failure.text);
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    EXPECT_EQ(sim_.requests().size(), 1u);
}

// A server that answers a byte at a time, each well within the read time-out, never trips it:
// the time for the whole request ends the wait.
TEST_F(HttpTransportTest, AServerThatDribblesItsAnswerFailsAfterTheTotalTimeout) {
    const tracesim::RawAnswerServer dribbling(
        "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n" + std::string(40, 'x'),
        std::chrono::milliseconds(200));
    const auto started = std::chrono::steady_clock::now();
    const trace::TransportFailure failure = failureOf(transport_.send(
        request(HttpMethod::Post, QString::fromStdString(dribbling.baseUrl() + "/x"), "{}")));
    const auto elapsed = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(failure.kind, TransportFailureKind::ReadTimeout) << failure.text.toStdString();
    EXPECT_EQ(failure.text,
              QStringLiteral("Tempo esgotado: a resposta de 127.0.0.1:%1 não terminou em 3000 ms")
                  .arg(dribbling.port()));
    EXPECT_EQ(trace::serverNotFoundOr(failure.text), failure.text);
    // Not a measurement: the whole answer would take some 16 s.
    EXPECT_GE(elapsed, std::chrono::milliseconds(2900));
    EXPECT_LT(elapsed, std::chrono::seconds(8));
}

TEST_F(HttpTransportTest, AConnectionClosedBeforeTheAnswerFails) {
    tracesim::Answer cut{200, R"({"success":true})"};
    cut.closeConnection = true;
    sim_.service().failNext("/Ecotrace/Registro", 1, cut);
    const trace::TransportFailure failure =
        failureOf(transport_.send(request(HttpMethod::Post, urlOf(sim_, "/Ecotrace/Registro"))));
    EXPECT_EQ(failure.kind, TransportFailureKind::ConnectionClosed) << failure.text.toStdString();
    EXPECT_EQ(trace::serverNotFoundOr(failure.text), failure.text);
}

// https against a simulator whose certificate a CA of the test's own signed: trusted only
// through the CA file, never without it and never through another CA.
class HttpsTransportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(otherDir_.isValid());
        files_ = tracesim::writeTestCertificates(dir_.path().toStdString());
        otherCa_ = q(tracesim::writeTestCertificates(otherDir_.path().toStdString()).caFile);
        tracesim::SimulatorConfig config = openResource();
        config.tls = tracesim::TlsFiles{files_.certFile, files_.keyFile};
        sim_.emplace(config);
    }

    trace::HttpOutcome sendWith(const QString& caFile, const char* host = "127.0.0.1") {
        const trace::HttpTransport transport(trace::traceabilityProfile(caFile));
        return transport.send(request(HttpMethod::Post,
                                      QStringLiteral("https://%1:%2/Ecotrace/Registro")
                                          .arg(QLatin1String(host))
                                          .arg(sim_->port()),
                                      "{}"));
    }

    QTemporaryDir dir_;
    QTemporaryDir otherDir_;
    tracesim::CertificateFiles files_;
    QString otherCa_;
    std::optional<tracesim::TraceServiceSimulator> sim_;
};

TEST_F(HttpsTransportTest, TheCaFileMakesTheServerTrusted) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        const trace::HttpAnswer answer = answerOf(sendWith(q(files_.caFile), host));
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body, QByteArray(R"({"success":true})"));
    }
    EXPECT_EQ(sim_->requests().size(), 2u);
}

TEST_F(HttpsTransportTest, WithoutItsCaTheServerIsNotTrustedAndHearsNothing) {
    for (const QString& caFile : {QString(), otherCa_}) {
        SCOPED_TRACE(caFile.toStdString());
        const trace::TransportFailure failure = failureOf(sendWith(caFile));
        EXPECT_EQ(failure.kind, TransportFailureKind::UntrustedCertificate)
            << failure.text.toStdString();
        EXPECT_EQ(trace::serverNotFoundOr(failure.text), failure.text);
    }
    EXPECT_TRUE(sim_->requests().empty());
}

// OpenSSL reads the system store from SSL_CERT_FILE when it is set: here the system store
// holds the test CA, and a plant CA file that is some other CA must not push it aside.
TEST_F(HttpsTransportTest, TheSystemStoreStillCountsBesideTheCaFile) {
    const ScopedEnv systemStore("SSL_CERT_FILE", q(files_.caFile));
    for (const QString& caFile : {QString(), otherCa_}) {
        SCOPED_TRACE(caFile.toStdString());
        EXPECT_EQ(answerOf(sendWith(caFile)).status, 200);
    }
}

TEST_F(HttpsTransportTest, ACaFileThatCannotBeReadIsAFailureNotAFallback) {
    const QString missing = dir_.filePath(QStringLiteral("nao-existe.pem"));
    const trace::TransportFailure failure = failureOf(sendWith(missing));
    EXPECT_EQ(failure.kind, TransportFailureKind::CaFileUnreadable);
    EXPECT_TRUE(failure.text.contains(missing)) << failure.text.toStdString();
    EXPECT_TRUE(sim_->requests().empty());
}

}  // namespace
