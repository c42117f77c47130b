#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "trace/http/RequestUrl.h"
#include "trace/http/ServiceErrorTexts.h"

namespace {

using trace::HttpAnswer;
using trace::HttpOutcome;
using trace::TransportFailure;
using trace::TransportFailureKind;

HttpOutcome answered(int status, const char* body) {
    return HttpAnswer{status, QByteArray(body)};
}

HttpOutcome failed(const char* text) {
    return TransportFailure{TransportFailureKind::Other, QString::fromUtf8(text)};
}

struct Case {
    const char* what;
    HttpOutcome outcome;
    const char* expected;
};

const QString kNotFound = QStringLiteral("Socket Error - Servidor não Localizado");

TEST(ServiceErrorTextsTest, TheTwoPathsAcceptDifferentStatuses) {
    struct Status {
        int status;
        bool traceability;
        bool classification;
    };
    for (const Status& s :
         {Status{200, true, true}, Status{201, true, false}, Status{204, true, false},
          Status{299, true, false}, Status{199, false, false}, Status{300, false, false},
          Status{401, false, false}, Status{500, false, false}}) {
        SCOPED_TRACE(s.status);
        EXPECT_EQ(trace::traceabilityAccepted(answered(s.status, "")), s.traceability);
        EXPECT_EQ(trace::classificationAccepted(answered(s.status, "")), s.classification);
    }
    EXPECT_FALSE(trace::traceabilityAccepted(failed("x")));
    EXPECT_FALSE(trace::classificationAccepted(failed("x")));
}

TEST(ServiceErrorTextsTest, SocketErrorInAnyCaseMeansServerNotFound) {
    EXPECT_EQ(trace::serverNotFoundOr(QStringLiteral("Socket Error - conexão recusada")),
              kNotFound);
    EXPECT_EQ(trace::serverNotFoundOr(QStringLiteral("erro: socket error # 10061")), kNotFound);
    EXPECT_EQ(trace::serverNotFoundOr(QStringLiteral("SOCKET ERROR")), kNotFound);
    EXPECT_EQ(trace::serverNotFoundOr(QStringLiteral("Socket-Error")),
              QStringLiteral("Socket-Error"));
    EXPECT_EQ(trace::serverNotFoundOr(QStringLiteral("Tempo esgotado")),
              QStringLiteral("Tempo esgotado"));
}

TEST(ServiceErrorTextsTest, TraceabilityAuthenticationError) {
    const Case cases[] = {
        {"error member", answered(401, R"({"error":"Usuário inválido","message":"m"})"),
         "Usuário inválido"},
        {"message when no error", answered(401, R"({"message":"Senha expirada"})"),
         "Senha expirada"},
        {"neither member", answered(400, R"({"code":7})"), "Autenticação falhou: {\"code\":7}"},
        {"not JSON", answered(502, "<html>Bad Gateway</html>"),
         "Autenticação falhou: <html>Bad Gateway</html>"},
        {"JSON but not an object", answered(500, R"("falhou")"), "Autenticação falhou: \"falhou\""},
        {"empty error body", answered(500, ""),
         "Autenticação falhou: o serviço respondeu com o código 500, sem mensagem"},
        {"socket error", failed("Socket Error - conexão recusada por 10.0.0.1:80"),
         "Autenticação falhou: Socket Error - Servidor não Localizado"},
        {"other failure", failed("Tempo esgotado esperando a resposta de h:1 (1000 ms)"),
         "Autenticação falhou: Tempo esgotado esperando a resposta de h:1 (1000 ms)"},
        {"accepted", answered(200, R"({"error":"ignored"})"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(trace::traceabilityAuthenticationError(c.outcome), QString::fromUtf8(c.expected));
    }
}

TEST(ServiceErrorTextsTest, TraceabilityRequestError) {
    const Case cases[] = {
        {"error first", answered(400, R"({"code":"E1","message":"m","error":"Lote inválido"})"),
         "Lote inválido"},
        {"then message", answered(400, R"({"code":"E1","message":"Sequencial repetido"})"),
         "Sequencial repetido"},
        {"then code, a number", answered(422, R"({"code":42})"), "42"},
        {"null members count as absent", answered(400, R"({"error":null,"message":"m"})"), "m"},
        {"none of them: the body", answered(400, R"({"detail":"x"})"), R"({"detail":"x"})"},
        {"not JSON: the body", answered(503, "Service Unavailable"), "Service Unavailable"},
        {"empty: the status", answered(302, " \r\n"),
         "o serviço respondeu com o código 302, sem mensagem"},
        {"socket error", failed("Socket Error - endereço não encontrado: h"),
         "Socket Error - Servidor não Localizado"},
        {"other failure", failed("h:1 encerrou a conexão sem responder"),
         "h:1 encerrou a conexão sem responder"},
        {"accepted", answered(201, ""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(trace::traceabilityRequestError(c.outcome), QString::fromUtf8(c.expected));
    }
}

// The classification service's texts: two blanks before "Erro desconhecido" on authentication,
// one on a request, as the plant's messages have always read.
TEST(ServiceErrorTextsTest, ClassificationErrors) {
    const Case authentication[] = {
        {"empty body", answered(401, ""),
         "Autenticação falhou. Código: 401 Mensagem:  Erro desconhecido"},
        {"message", answered(403, R"({"message":"Invalid credentials"})"),
         "Autenticação falhou. Código: 403 Mensagem: Invalid credentials"},
        {"not JSON", answered(502, "Bad Gateway"),
         "Autenticação falhou. Código: 502 Mensagem: Bad Gateway"},
        {"201 is no success here", answered(201, R"({"message":"created"})"),
         "Autenticação falhou. Código: 201 Mensagem: created"},
        {"transport failure", failed("Socket Error - conexão recusada por h:1"),
         "Socket Error - conexão recusada por h:1"},
        {"accepted", answered(200, R"({"token":"t"})"), ""},
    };
    for (const Case& c : authentication) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(trace::classificationAuthenticationError(c.outcome),
                  QString::fromUtf8(c.expected));
    }
    const QString service = QStringLiteral("/carcass/sequential");
    const Case request[] = {
        {"empty body", answered(500, ""),
         "O Serviço (/carcass/sequential) falhou. Código: 500 Mensagem: Erro desconhecido"},
        {"message", answered(404, R"({"message":"Sequence not found"})"),
         "O Serviço (/carcass/sequential) falhou. Código: 404 Mensagem: Sequence not found"},
        {"transport failure", failed("Tempo esgotado"), "Tempo esgotado"},
        {"accepted", answered(200, "[]"), ""},
    };
    for (const Case& c : request) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(trace::classificationRequestError(service, c.outcome),
                  QString::fromUtf8(c.expected));
    }
}

}  // namespace

// Where a stored address sends its requests: plants store it with and without a port, and a
// path after the port is the API's base.
TEST(RequestUrlTest, TakesTheSchemesPortWhenTheAddressNamesNone) {
    struct Case {
        const char* url;
        bool https;
        std::string host;
        int port;
        std::string target;
    };
    const Case cases[] = {
        {"http://127.0.0.1", false, "127.0.0.1", 80, "/"},
        {"https://eco.example/Ecotrace/Autenticacao", true, "eco.example", 443,
         "/Ecotrace/Autenticacao"},
        {"http://10.0.0.5:8080/api/x?a=1&b=2", false, "10.0.0.5", 8080, "/api/x?a=1&b=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::optional<trace::RequestUrl> url =
            trace::parseRequestUrl(QString::fromLatin1(c.url));
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->https, c.https);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
    }
    for (const char* bad : {"ftp://h/x", "http://", "http://h:99999/x", "h:80"})
        EXPECT_FALSE(trace::parseRequestUrl(QString::fromLatin1(bad)).has_value()) << bad;
}
