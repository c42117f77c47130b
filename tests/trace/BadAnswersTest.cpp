// The traceability client against answers no service should give: huge, cut off, not UTF-8,
// not HTTP at all, a token it cannot use, a redirect to itself, a certificate for another
// server, and a service published under a path. Each call ends (the wait is bounded), leaves
// its failure (or, for an accepted answer, the answer) in the log on both backends, and never
// lets the password or a token into it.
#include <QTemporaryDir>
#include <chrono>
#include <optional>

#include "EcoTraceFixture.h"
#include "tools/trace-sim/RawAnswerServer.h"
#include "tools/trace-sim/TestCertificates.h"
#include "trace/DadosParaJSON.h"
#include "trace/MapeamentoDadosParaJSON.h"
#include "trace/MontaJSONErro.h"

namespace {

using namespace trace;
using namespace tracetest;
using std::chrono::seconds;

// Well past the answer limit.
const std::string kDezMegas(10 * 1024 * 1024, 'x');

class BadAnswersTest : public EcoTraceTest {
  protected:
    // Neither the password nor any token the service handed out (nor extra, a token a bad
    // answer carried) appears in any column of the log.
    void expectNoSecretInLog(const std::string& extra = {}) {
        std::vector<std::string> secrets = sim_->service().tokensIssued();
        secrets.push_back(config().traceabilityUser.password);
        secrets.push_back(config().classificationUser.password);
        if (!extra.empty())
            secrets.push_back(extra);
        for (const Entrada& e : log())
            for (const QString& column :
                 {e.identificador, e.envio, e.retorno.toString(), e.mensagem})
                for (const std::string& secret : secrets)
                    EXPECT_FALSE(column.contains(q(secret)))
                        << secret << " in " << column.left(200).toStdString();
    }

    // Sends one half and checks what every attempt left: three failures whose message holds
    // falha, each with the body as its request text.
    void expectThreeLoggedFailures(const QString& falha) {
        const db::ResultRows dados = metades({15});
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&dados));
        // Not a measurement: a client that waits on a bad answer for good never gets here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, seconds(15));
        const std::vector<Entrada> entradas = log();
        ASSERT_EQ(entradas.size(), 3u);
        for (const Entrada& e : entradas) {
            EXPECT_EQ(e.situacao, kFalha);
            EXPECT_EQ(e.envio, DataSetParaJSON(dados, 0, MapaClassificacaoAbate()));
            EXPECT_TRUE(e.mensagem.contains(falha)) << e.mensagem.left(300).toStdString();
            EXPECT_EQ(e.retorno.toString(), MontaJSONErro(e.mensagem));
        }
    }
};

Answer chunked(Answer a) {
    a.chunked = true;
    return a;
}
Answer cutOff(Answer a) {
    a.closeConnection = true;
    return a;
}
Answer redirect(int status, const std::string& to) {
    Answer a = answer(status, "");
    a.headers = {{"Location", to}};
    return a;
}

struct BadCase {
    const char* nome;
    std::string caminho;  // the path that answers badly, every time
    Answer resposta;
    const char* falha;   // what each attempt's log message holds
    std::size_t envios;  // sends that reach the service over the three attempts
    std::string token;   // a token the bad answer carries, kept out of the log like any other
};

const BadCase kBadCases[] = {
    {"a 10 MB answer to the send",
     kClassificacao,
     answer(200, kDezMegas),
     "passa do limite de 4194304 bytes",
     3,
     {}},
    {"a 10 MB answer without a length",
     kClassificacao,
     chunked(answer(200, kDezMegas)),
     "passa do limite de 4194304 bytes",
     3,
     {}},
    {"a 10 MB token",
     kLogin,
     answer(200, R"({"token":")" + kDezMegas + R"("})"),
     "Autenticação falhou: A resposta de 127.0.0.1:",
     0,
     {}},
    {"an answer cut off halfway",
     kClassificacao,
     cutOff(answer(200, kRecebido)),
     "encerrou a conexão sem uma resposta válida",
     3,
     {}},
    {"a login answer cut off halfway", kLogin, cutOff(answer(200, R"({"token":"tr-cortado"})")),
     "encerrou a conexão sem uma resposta válida", 0, "tr-cortado"},
    {"a token that is not UTF-8",
     kLogin,
     answer(200, "{\"token\":\"tr-\xff\xfe\"}"),
     "Autenticação falhou: a resposta do serviço não traz o token",
     0,
     {}},
    {"a refusal that is not UTF-8",
     kClassificacao,
     answer(400, "{\"error\":\"Lote \xe9 inv\xe1lido\"}"),
     "Lote \xef\xbf\xbd inv",
     3,
     {}},
    // Taken as its text, as the service's other members are; the service then refuses it.
    {"a number for a token", kLogin, answer(200, R"({"token":12345})"), "Token inválido ou ausente",
     3, "12345"},
    {"a token with a line break", kLogin, answer(200, R"({"token":"tr-1\r\nX-Injetado: sim"})"),
     "Autenticação falhou: o token da resposta do serviço tem caracteres inválidos", 0,
     "X-Injetado"},
    {"a redirect to itself",
     kClassificacao,
     redirect(302, kClassificacao),
     "o serviço respondeu com o código 302, sem mensagem",
     3,
     {}},
    {"a login that redirects to itself",
     kLogin,
     redirect(301, kLogin),
     "Autenticação falhou: o serviço respondeu com o código 301, sem mensagem",
     0,
     {}},
};

TEST_P(BadAnswersTest, EachBadAnswerIsAFailureOfItsAttemptLoggedWithoutSecrets) {
    for (const BadCase& caso : kBadCases) {
        SCOPED_TRACE(caso.nome);
        plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        sim_->clearRequests();
        sim_->service().clearScript();
        sim_->service().setAnswer(caso.caminho, caso.resposta);

        expectThreeLoggedFailures(QString::fromUtf8(caso.falha));

        // Each attempt authenticated once and sent at most once: no redirect was followed.
        EXPECT_EQ(pedidos(kLogin).size(), 3u);
        EXPECT_EQ(pedidos(kClassificacao).size(), caso.envios);
        expectNoSecretInLog(caso.token);
    }
    // The number went out as the token's text.
    sim_->clearRequests();
    sim_->service().setAnswer(kLogin, answer(200, R"({"token":12345})"));
    const db::ResultRows dados = metades({15});
    EXPECT_FALSE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&dados));
    ASSERT_FALSE(pedidos(kClassificacao).empty());
    EXPECT_EQ(pedidos(kClassificacao)[0].header("x-access-token"), "12345");
}

// The IA query meets the same answers over its own path: no grade comes back, and every
// attempt says why.
struct BadIaCase {
    const char* nome;
    std::string caminho;
    Answer resposta;
    const char* falha;
};

const BadIaCase kBadIaCases[] = {
    {"a 10 MB grade", kConsulta, chunked(answer(200, kDezMegas)),
     "passa do limite de 4194304 bytes"},
    {"a grade cut off halfway", kConsulta, cutOff(answer(200, kGrade)),
     "encerrou a conexão sem uma resposta válida"},
    {"a query that redirects to itself", kConsulta, redirect(307, kConsulta),
     "O Serviço (/carcass/sequential) falhou. Código: 307 Mensagem: Erro desconhecido"},
    {"a bearer token with a line break", kLoginIa,
     answer(200, R"({"token":"ia-1\r\nX-Injetado: sim"})"),
     "Autenticação falhou: o token da resposta do serviço tem caracteres inválidos"},
};

TEST_P(BadAnswersTest, TheIaQueryGetsNoGradeFromABadAnswer) {
    for (const BadIaCase& caso : kBadIaCases) {
        SCOPED_TRACE(caso.nome);
        plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        sim_->service().clearScript();
        sim_->service().setAnswer(caso.caminho, caso.resposta);
        QString resposta = QStringLiteral("antes");

        EXPECT_FALSE(cliente(2)->ConsultaSequencialMETODO_IA(QDateTime(QDate(2026, 3, 2), {}),
                                                             QStringLiteral("15"), 1, resposta));

        EXPECT_TRUE(resposta.isEmpty());
        const std::vector<Entrada> entradas = log();
        ASSERT_EQ(entradas.size(), 3u);
        for (const Entrada& e : entradas) {
            EXPECT_EQ(e.situacao, kFalha);
            EXPECT_TRUE(e.mensagem.contains(QString::fromUtf8(caso.falha)))
                << e.mensagem.left(300).toStdString();
        }
        expectNoSecretInLog("X-Injetado");
    }
}

// An answer with a success status delivers the record whatever its body: the garbage is what
// the log keeps, NUL bytes and all, on PostgreSQL too.
TEST_P(BadAnswersTest, GarbageWithASuccessStatusIsDeliveredAndLoggedAsItCame) {
    const std::string lixo("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 16);
    sim_->service().setAnswer(kClassificacao, answer(200, lixo));
    const db::ResultRows dados = metades({15});
    const std::unique_ptr<TFMXEcoTrace> eco = cliente();

    EXPECT_TRUE(eco->EnviaClassificaoAbateEcotraceMETODO(&dados));

    EXPECT_EQ(eco->MSGRetorno(), QString::fromUtf8(QByteArray::fromStdString(lixo)));
    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].situacao, kExecutada);
    EXPECT_TRUE(entradas[0].retorno.isNull());
    EXPECT_EQ(entradas[0].mensagem, QString::fromUtf8(QByteArray::fromStdString(lixo))
                                        .replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter)));
    expectNoSecretInLog();
}

// Something that is not an HTTP server on the service's port.
TEST_P(BadAnswersTest, AnAnswerThatIsNotHttpFailsEveryAttempt) {
    const tracesim::RawAnswerServer raw(std::string("\x16\x03\x01\x02\0lixo sem HTTP\r\n\r\n", 21));
    setApiUrl(1, q(raw.baseUrl()));

    expectThreeLoggedFailures(QStringLiteral("Autenticação falhou: 127.0.0.1:%1 encerrou a conexão "
                                             "sem uma resposta válida")
                                  .arg(raw.port()));
    EXPECT_EQ(raw.connections(), 3);
    expectNoSecretInLog();
}

INSTANTIATE_ON_BOTH_BACKENDS(BadAnswersTest);

// The service published under a path of its server: every request, the logins' included, goes
// below it, with or without a final "/" on the stored URL; the port the credentials parse is
// then not a number, and that changes nothing.
class ServiceUnderAPathTest : public EcoTraceTest {
  protected:
    const tracesim::SimulatorConfig& config() override {
        static const tracesim::SimulatorConfig underApi = [] {
            tracesim::SimulatorConfig c = servico();
            c.basePath = "/api";
            return c;
        }();
        return underApi;
    }
};

TEST_P(ServiceUnderAPathTest, ResourcesAreSentBelowTheBaseUrlsPath) {
    for (const QString& sufixo : {QStringLiteral("/api"), QStringLiteral("/api/")}) {
        SCOPED_TRACE(sufixo.toStdString());
        sim_->clearRequests();
        setApiUrl(1, base() + sufixo);
        setApiUrl(2, base() + sufixo);
        const db::ResultRows dados = metades({15});
        EXPECT_TRUE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&dados));
        QString resposta;
        EXPECT_TRUE(cliente(2)->ConsultaSequencialMETODO_IA(QDateTime(QDate(2026, 3, 2), QTime()),
                                                            QStringLiteral("15"), 1, resposta));

        std::vector<std::string> caminhos;
        for (const tracesim::ReceivedRequest& r : sim_->requests())
            caminhos.push_back(r.path);
        EXPECT_EQ(caminhos,
                  (std::vector<std::string>{"/api/Ecotrace/Autenticacao",
                                            "/api/Ecotrace/EnviaClassificacaoAbate",
                                            "/api/auth/get-token", "/api/carcass/sequential"}));
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(ServiceUnderAPathTest);

// https whose certificate a trusted CA signed for another server.
class CertificateForAnotherHostTest : public TlsEcoTraceTest {
  protected:
    std::string serverName() const override { return "outro.exemplo"; }
};

TEST_P(CertificateForAnotherHostTest, IsRefusedAndSaysSo) {
    ASSERT_TRUE(base().startsWith(QLatin1String("https://")));
    const db::ResultRows dados = metades({15});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(cliente(0, caFile_)->EnviaClassificaoAbateEcotraceMETODO(&dados));
    EXPECT_LT(std::chrono::steady_clock::now() - started, seconds(15));

    // Nothing reached the service: the record, the password and the token stayed here.
    EXPECT_TRUE(sim_->requests().empty());
    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 3u);
    for (const Entrada& e : entradas) {
        EXPECT_EQ(e.situacao, kFalha);
        EXPECT_EQ(e.mensagem,
                  QStringLiteral("Autenticação falhou: Certificado do servidor 127.0.0.1:%1 não "
                                 "é confiável: emitido para outro nome")
                      .arg(sim_->port()));
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(CertificateForAnotherHostTest);

}  // namespace
