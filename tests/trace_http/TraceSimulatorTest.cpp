#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "TransportTestSupport.h"
#include "tools/trace-sim/SimulatorConfig.h"
#include "trace/http/HttpTransport.h"

namespace {

using trace::HttpMethod;
using Json = nlohmann::json;

const char* const kSend = "/Ecotrace/EnviaClassificacaoAbate";
const char* const kQuery = "/carcass/sequential";

tracesim::SimulatorConfig plantConfig() {
    tracesim::SimulatorConfig config;
    config.traceabilityUser = {"11222333000181", "api@planta", "s3nha"};
    config.classificationUser = {"", "ia@planta", "s3nha-ia"};
    config.resources = {
        {kSend, "POST", tracesim::TokenCheck::AccessToken, {200, R"({"success":true,"msg":"ok"})"}},
        {kQuery, "GET", tracesim::TokenCheck::Bearer, {200, R"({"grade":"A"})"}},
    };
    return config;
}

class TraceSimulatorTest : public ::testing::Test {
  protected:
    trace::HttpAnswer post(const char* path, const Json& body, const QByteArray& token = {}) {
        trace::HttpRequest r =
            request(HttpMethod::Post, urlOf(sim_, path), QByteArray::fromStdString(body.dump()));
        r.contentType = "application/json";
        if (!token.isEmpty())
            r.headers = {{"x-access-token", token}};
        return answerOf(transport_.send(r));
    }
    trace::HttpAnswer getWithBearer(const char* path, const QByteArray& token) {
        trace::HttpRequest r = request(HttpMethod::Get, urlOf(sim_, path));
        r.bearerToken = QString::fromUtf8(token);
        return answerOf(transport_.send(r));
    }
    static QByteArray tokenIn(const trace::HttpAnswer answer) {
        const Json json = Json::parse(answer.body.toStdString(), nullptr, false);
        return json.is_object() && json.contains("token")
                   ? QByteArray::fromStdString(json["token"].get<std::string>())
                   : QByteArray();
    }
    static std::string member(const trace::HttpAnswer answer, const char* name) {
        const Json json = Json::parse(answer.body.toStdString(), nullptr, false);
        return json.is_object() && json.contains(name) ? json[name].get<std::string>() : "";
    }

    tracesim::TraceServiceSimulator sim_{plantConfig()};
    trace::HttpTransport transport_{trace::traceabilityProfile({})};
};

TEST_F(TraceSimulatorTest, TraceabilityLoginGivesATokenOnlyItsResourcesAccept) {
    const Json right = {{"cnpj", "11222333000181"}, {"email", "api@planta"}, {"password", "s3nha"}};
    const trace::HttpAnswer login = post("/Ecotrace/Autenticacao", right);
    ASSERT_EQ(login.status, 200);
    const QByteArray token = tokenIn(login);
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(q(sim_.service().tokensIssued().back()), QString::fromUtf8(token));

    const trace::HttpAnswer sent = post(kSend, Json::array({{{"seq", 1}}}), token);
    EXPECT_EQ(sent.status, 200);
    EXPECT_EQ(sent.body, QByteArray(R"({"success":true,"msg":"ok"})"));

    for (const QByteArray& wrong : {QByteArray(), QByteArray("tr-forged"), token + "x"}) {
        SCOPED_TRACE(wrong.toStdString());
        const trace::HttpAnswer refused = post(kSend, Json::array(), wrong);
        EXPECT_EQ(refused.status, 401);
        EXPECT_FALSE(member(refused, "error").empty());
    }
    // The token of the other API does not open this one.
    const trace::HttpAnswer ia =
        post("/auth/get-token", {{"email", "ia@planta"}, {"password", "s3nha-ia"}});
    EXPECT_EQ(post(kSend, Json::array(), tokenIn(ia)).status, 401);
}

TEST_F(TraceSimulatorTest, TraceabilityLoginChecksEachCredential) {
    const Json right = {{"cnpj", "11222333000181"}, {"email", "api@planta"}, {"password", "s3nha"}};
    for (const char* name : {"cnpj", "email", "password"}) {
        SCOPED_TRACE(name);
        Json wrong = right;
        wrong[name] = "outro";
        const trace::HttpAnswer refused = post("/Ecotrace/Autenticacao", wrong);
        EXPECT_EQ(refused.status, 401);
        EXPECT_FALSE(member(refused, "error").empty());
        EXPECT_TRUE(tokenIn(refused).isEmpty());
    }
    EXPECT_TRUE(sim_.service().tokensIssued().empty());
}

TEST_F(TraceSimulatorTest, ClassificationLoginGivesABearerToken) {
    const trace::HttpAnswer login =
        post("/auth/get-token", {{"email", "ia@planta"}, {"password", "s3nha-ia"}});
    ASSERT_EQ(login.status, 200);
    const trace::HttpAnswer graded = getWithBearer(kQuery, tokenIn(login));
    EXPECT_EQ(graded.status, 200);
    EXPECT_EQ(graded.body, QByteArray(R"({"grade":"A"})"));

    const trace::HttpAnswer refusedLogin =
        post("/auth/get-token", {{"email", "ia@planta"}, {"password", "errada"}});
    EXPECT_EQ(refusedLogin.status, 401);
    EXPECT_FALSE(member(refusedLogin, "message").empty());

    const trace::HttpAnswer traceabilityLogin =
        post("/Ecotrace/Autenticacao",
             {{"cnpj", "11222333000181"}, {"email", "api@planta"}, {"password", "s3nha"}});
    const trace::HttpAnswer refused = getWithBearer(kQuery, tokenIn(traceabilityLogin));
    EXPECT_EQ(refused.status, 401);
    EXPECT_FALSE(member(refused, "message").empty());
}

// Queued answers come first, one each, then the standing one, then the path's own behaviour;
// a scripted answer replaces the path's checks too (a login that gives no token).
TEST_F(TraceSimulatorTest, ScriptedAnswersComeInOrder) {
    tracesim::SimulatedService& service = sim_.service();
    service.failNext("/Ecotrace/Autenticacao", 2, {503, R"({"error":"fora do ar"})"});
    service.failNext("/Ecotrace/Autenticacao", 1, {200, "{}"});
    const Json right = {{"cnpj", "11222333000181"}, {"email", "api@planta"}, {"password", "s3nha"}};
    EXPECT_EQ(post("/Ecotrace/Autenticacao", right).status, 503);
    EXPECT_EQ(post("/Ecotrace/Autenticacao", right).status, 503);
    const trace::HttpAnswer noToken = post("/Ecotrace/Autenticacao", right);
    EXPECT_EQ(noToken.status, 200);
    EXPECT_TRUE(tokenIn(noToken).isEmpty());
    EXPECT_FALSE(tokenIn(post("/Ecotrace/Autenticacao", right)).isEmpty());

    service.setAnswer(kSend, {500, R"({"error":"sempre"})"});
    service.failNext(kSend, 1, {502, ""});
    EXPECT_EQ(post(kSend, Json::array()).status, 502);
    EXPECT_EQ(post(kSend, Json::array()).status, 500);
    EXPECT_EQ(post(kSend, Json::array()).status, 500);
    service.clearScript();
    EXPECT_EQ(post(kSend, Json::array()).status, 401);

    const auto received = sim_.requests();
    ASSERT_EQ(received.size(), 8u);
    EXPECT_EQ(received[0].status, 503);
    EXPECT_EQ(received[2].status, 200);
    EXPECT_EQ(received[7].status, 401);
    EXPECT_EQ(received[7].path, kSend);
}

TEST(SimulatorConfigTest, ReadsUsersResourcesAndAnswers) {
    const tracesim::SimulatorConfig config = tracesim::parseSimulatorConfig(R"({
        "traceability": {"cnpj": "1", "email": "e", "password": "p"},
        "classification": {"email": "ie"},
        "resources": [
            {"path": "/a", "method": "PUT", "token": "bearer", "status": 202,
             "body": {"success": false, "msg": "recusado"}, "delayMs": 1500, "close": true},
            {"path": "/b", "token": "none", "body": "texto", "chunked": true,
             "headers": {"Location": "/a"}},
            {"path": "/c"}
        ],
        "basePath": "/api"})");
    EXPECT_EQ(config.traceabilityUser.cnpj, "1");
    EXPECT_EQ(config.traceabilityUser.password, "p");
    EXPECT_EQ(config.classificationUser.email, "ie");
    EXPECT_EQ(config.classificationUser.password,
              tracesim::SimulatorConfig{}.classificationUser.password);
    ASSERT_EQ(config.resources.size(), 3u);
    const tracesim::Resource& a = config.resources[0];
    EXPECT_EQ(a.method, "PUT");
    EXPECT_EQ(a.check, tracesim::TokenCheck::Bearer);
    EXPECT_EQ(a.answer.status, 202);
    EXPECT_EQ(a.answer.body, R"({"msg":"recusado","success":false})");
    EXPECT_EQ(a.answer.delay, std::chrono::milliseconds(1500));
    EXPECT_TRUE(a.answer.closeConnection);
    EXPECT_EQ(config.resources[1].check, tracesim::TokenCheck::None);
    EXPECT_EQ(config.resources[1].answer.body, "texto");
    EXPECT_TRUE(config.resources[1].answer.chunked);
    EXPECT_EQ(config.resources[1].answer.headers,
              (std::vector<std::pair<std::string, std::string>>{{"Location", "/a"}}));
    EXPECT_EQ(config.basePath, "/api");
    EXPECT_EQ(config.resources[2].check, tracesim::TokenCheck::AccessToken);
    EXPECT_EQ(config.resources[2].answer.status, 200);
    EXPECT_FALSE(config.tls.has_value());

    for (const char* bad :
         {"[]", "not json", R"({"resources": [{"method": "GET"}]})",
          R"({"resources": [{"path": "/x", "token": "basic"}]})",
          R"({"resources": [{"path": "/x", "status": "200"}]})",
          R"({"traceability": {"email": 5}})", R"({"tls": {"cert": "c"}})", R"({"basePath": 5})",
          R"({"resources": [{"path": "/x", "headers": {"Location": 1}}]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(tracesim::parseSimulatorConfig(bad), std::runtime_error);
    }
}

TEST(ReceivedRequestTest, DescriptionMasksEverySecret) {
    tracesim::ReceivedRequest request;
    request.method = "POST";
    request.path = "/Ecotrace/Autenticacao";
    request.query = "user=a&password=q-secret&x=1";
    request.headers = {{"X-Access-Token", "tr-secret"}, {"Authorization", "Bearer ia-secret"}};
    request.body =
        R"({"cnpj":"11222333000181","email":"api@planta","password":"b-secret","itens":[{"senha":"n-secret"}]})";
    request.status = 200;
    const std::string line = tracesim::describeMasked(request);
    for (const char* secret : {"q-secret", "tr-secret", "ia-secret", "b-secret", "n-secret"})
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
    for (const char* shown :
         {"POST /Ecotrace/Autenticacao?user=a&password=***&x=1 -> 200", "11222333000181",
          "api@planta", "x-access-token: ***", "Authorization: Bearer ***"})
        EXPECT_NE(line.find(shown), std::string::npos) << shown << " not in " << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);

    request.body = "password=f-secret\r\nlinha";
    const std::string form = tracesim::describeMasked(request);
    EXPECT_EQ(form.find("f-secret"), std::string::npos) << form;
    EXPECT_EQ(form.find('\n'), std::string::npos) << form;
}

// The program a person runs: listens where it says, prints each request masked.
TEST(TraceSimProgramTest, PrintsWhereItListensAndEachRequestMasked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString configFile = dir.filePath(QStringLiteral("sim.json"));
    {
        QFile file(configFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"traceability": {"cnpj": "9", "email": "e@x", "password": "p-secret"}})");
    }
    QProcess sim;
    sim.start(QStringLiteral(TRACE_SIM_PATH), {QStringLiteral("--port"), QStringLiteral("0"),
                                               QStringLiteral("--config"), configFile});
    ASSERT_TRUE(sim.waitForStarted(5000));
    ASSERT_TRUE(sim.waitForReadyRead(10000)) << sim.readAllStandardError().toStdString();
    const QString first = QString::fromUtf8(sim.readLine()).trimmed();
    ASSERT_TRUE(first.startsWith(QLatin1String("trace-sim: http://127.0.0.1:")))
        << first.toStdString();
    const QString base = first.mid(QStringLiteral("trace-sim: ").size());

    const trace::HttpTransport transport(trace::traceabilityProfile({}));
    trace::HttpRequest login =
        request(HttpMethod::Post, base + QStringLiteral("/Ecotrace/Autenticacao"),
                R"({"cnpj":"9","email":"e@x","password":"p-secret"})");
    EXPECT_EQ(answerOf(transport.send(login)).status, 200);

    QByteArray printed;
    while (!printed.contains('\n') && sim.waitForReadyRead(10000))
        printed += sim.readAllStandardOutput();
    EXPECT_TRUE(printed.startsWith("POST /Ecotrace/Autenticacao -> 200 ")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(R"("password":"***")")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("p-secret")) << printed.toStdString();

    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
}

}  // namespace
