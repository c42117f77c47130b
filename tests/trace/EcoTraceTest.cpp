// The traceability client against the service simulator on 127.0.0.1, each integration log
// entry read back from the database on both backends: what one attempt is, what three failed
// ones leave, the rows a dataset gives, the IA path's query and texts, the operations that
// differ from the usual pattern, https with the plant's CA, and the secrets kept out of the log.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "EcoTraceFixture.h"
#include "PlantBuilder.h"
#include "ScopedEnv.h"
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "db/ResultRows.h"
#include "tests/trace_http/LocalPorts.h"
#include "tools/trace-sim/TestCertificates.h"
#include "tools/trace-sim/TraceServiceSimulator.h"
#include "trace/DadosParaJSON.h"
#include "trace/EcoTrace.h"
#include "trace/LogIntegracao.h"
#include "trace/MapeamentoDadosParaJSON.h"
#include "trace/MontaJSONErro.h"
#include "trace/TraceError.h"

namespace {

using namespace trace;
using namespace tracetest;
using Json = nlohmann::json;
using tracesim::Answer;
using tracesim::TokenCheck;

// Classification of one half, the service answering as each case scripts it.
struct EnvioCase {
    // The answers scripted for one call and what must come of it. The number of messages is also
    // the number of attempts expected, since each attempt writes one entry.
    const char* nome;
    std::vector<Answer> login;  // answered to the first authentications, in order
    std::vector<Answer> envio;  // answered to the first sends, in order
    // What the call returns. It tells whether the service accepted the request by its HTTP status,
    // not what the answer's "success" member says.
    bool entregue;
    std::vector<QString> mensagens;  // of the log entries, in order
};

// Worded by the client itself: an authentication answered with 200 but without a token counts as a
// failed attempt.
const QString kSemToken =
    QStringLiteral("Autenticação falhou: a resposta do serviço não traz o token");

// A scripted answer is used once, after which the simulator goes back to its default success. Two
// refused sends therefore give three entries, the last "Registro recebido", while three refusals
// use up all the attempts and the call fails. The message is taken from "msg", "error", "code" or
// "message", whichever the answer carries.
const EnvioCase kEnvios[] = {
    {"accepted while the service says no",
     {},
     {answer(200, R"({"msg":"Lote não encontrado","success":false})")},
     true,
     {QStringLiteral("Lote não encontrado")}},
    {"refused twice, then delivered",
     {},
     {answer(500, R"({"error":"Erro interno"})"), answer(503, R"({"code":"INDISPONIVEL"})")},
     true,
     {QStringLiteral("Erro interno"), QStringLiteral("INDISPONIVEL"),
      QStringLiteral("Registro recebido")}},
    {"authentication without a token, then delivered",
     {answer(200, R"({"status":"ok"})")},
     {},
     true,
     {kSemToken, QStringLiteral("Registro recebido")}},
    {"authentication refused three times",
     std::vector<Answer>(3, answer(401, R"({"error":"Usuário ou senha inválidos"})")),
     {},
     false,
     std::vector<QString>(3, QStringLiteral("Usuário ou senha inválidos"))},
    {"refused three times",
     {},
     std::vector<Answer>(3, answer(400, R"({"message":"Campo in_peso inválido"})")),
     false,
     std::vector<QString>(3, QStringLiteral("Campo in_peso inválido"))},
};

// Runs the cases on one plant and one simulator, so log, requests and script are cleared before
// each. Otherwise entries of an earlier case would be counted in the next.
TEST_P(EcoTraceTest, EachAttemptAuthenticatesAfreshAndIsLogged) {
    const db::ResultRows dados = metades({15});
    // The expected body is built by the same function and mapping as the client's, so this test
    // checks that the body is sent and logged unchanged. Its contents are checked in the JSON
    // tests.
    const QString corpo = DataSetParaJSON(dados, 0, MapaClassificacaoAbate());
    for (const EnvioCase& caso : kEnvios) {
        SCOPED_TRACE(caso.nome);
        plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        sim_->clearRequests();
        sim_->service().clearScript();
        for (const Answer& a : caso.login)
            sim_->service().failNext(kLogin, 1, a);
        for (const Answer& a : caso.envio)
            sim_->service().failNext(kClassificacao, 1, a);
        // The list of issued tokens is not reset between cases, so its length is noted here and
        // only the tokens after it belong to this case.
        const std::size_t emitidos = sim_->service().tokensIssued().size();

        // The client lives only for this statement, so no token or state can pass from one case to
        // the next.
        EXPECT_EQ(cliente()->EnviaClassificaoAbateEcotraceMETODO(&dados), caso.entregue);

        EXPECT_EQ(mensagens(), caso.mensagens);
        // Entries carry the body even when authentication failed and nothing was sent, so the log
        // shows what was meant to go out.
        for (const Entrada& e : log()) {
            EXPECT_EQ(e.recurso, rClassificacao);
            EXPECT_EQ(e.identificador, QStringLiteral("0015A"));
            EXPECT_EQ(e.envio, corpo);
        }
        // Every token is used by exactly one send: none survives its attempt.
        const std::vector<std::string> tokens = sim_->service().tokensIssued();
        std::vector<std::string> usados;
        for (const tracesim::ReceivedRequest& r : pedidos(kClassificacao)) {
            EXPECT_EQ(q(r.body), corpo);
            EXPECT_EQ(r.header("Cache-Control"), "no-cache");
            usados.push_back(r.header("x-access-token"));
        }
        // Compares values and order. In the case refused twice, three sends must carry the three
        // new tokens in the order issued; in the case without a token at first, two
        // authentications issue one token and one send uses it.
        EXPECT_EQ(usados,
                  std::vector<std::string>(tokens.begin() + static_cast<std::ptrdiff_t>(emitidos),
                                           tokens.end()));
        // One authentication for each log entry, whether or not a send followed.
        EXPECT_EQ(pedidos(kLogin).size(), caso.mensagens.size());
    }
}

TEST_P(EcoTraceTest, AnUnreachableServiceGivesThreeEntriesWithTheAuthenticationsText) {
    // Kept alive for the whole test, so the port goes on refusing connections while the client
    // tries.
    const RefusingPort fechada;
    setApiUrl(1, QStringLiteral("http://127.0.0.1:%1").arg(fechada.port()));
    const db::ResultRows dados = metades({15});

    EXPECT_FALSE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&dados));

    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 3u);
    for (const Entrada& e : entradas) {
        // No answer came from the service, so the client writes one of its own in the same JSON
        // form, with the transport's error after the authentication prefix.
        EXPECT_EQ(e.retorno.toString(),
                  MontaJSONErro(QStringLiteral(
                      "Autenticação falhou: Socket Error - Servidor não Localizado")));
        EXPECT_EQ(e.situacao, kFalha);
    }
}

// The second argument is the row to start from, and rows before it are not sent. Failures are
// counted for each row, so one half that uses up its attempts does not stop the next.
TEST_P(EcoTraceTest, EveryHalfFromTheCurrentRowHasItsOwnThreeAttempts) {
    const db::ResultRows dados = metades({14, 15, 16});
    sim_->service().failNext(kClassificacao, 3, answer(500, R"({"error":"Erro interno"})"));

    // The result follows the last half: 15 fails three times, 16 is delivered, and the call
    // returns true. The failure of 15 is to be found only in the log.
    EXPECT_TRUE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&dados, 1));

    std::vector<qlonglong> enviadas;
    for (const tracesim::ReceivedRequest& r : pedidos(kClassificacao))
        enviadas.push_back(Json::parse(r.body).at("in_nr_sequencial").get<qlonglong>());
    // Row 0, sequence 14, is skipped. The three scripted failures all fall on 15, and 16 goes
    // through at its first attempt.
    EXPECT_EQ(enviadas, (std::vector<qlonglong>{15, 15, 15, 16}));
    EXPECT_EQ(mensagens(),
              (std::vector<QString>{QStringLiteral("Erro interno"), QStringLiteral("Erro interno"),
                                    QStringLiteral("Erro interno"),
                                    QStringLiteral("Registro recebido")}));
}

// The rescue weight, the weight cancel and the weight update: one row each, the cancel always
// the last.
struct UmaLinhaCase {
    // The bodies are written out as literals, so unlike the classification test this one checks
    // member names, order and number formats.
    const char* nome;
    // A plain function pointer, which a lambda without captures converts to. It hides the
    // difference between operations that take a row index and the cancel, which takes none.
    bool (*chama)(TFMXEcoTrace&, const db::ResultRows&);
    std::string caminho;
    qlonglong recurso;
    const char* corpo;
};

// The rescue weight and the update are asked for row 1 and must send sequence 15. The cancel gets
// the same rows and must send the last one, sequence 16 and half 2.
const UmaLinhaCase kUmaLinha[] = {
    {"rescue weight",
     [](TFMXEcoTrace& eco, const db::ResultRows& d) {
         return eco.AtualizaPesoResgateEcotraceMETODO(&d, 1);
     },
     kResgate, rResgate,
     R"({"in_dt_abate":"2026-03-02","in_nr_sequencial":15,"in_nr_banda":1,"in_peso":"120.50","in_nr_lote_abate":"1001"})"},
    {"weight cancel",
     [](TFMXEcoTrace& eco, const db::ResultRows& d) { return eco.CancelaPesoEcotraceMETODO(&d); },
     kCancelaPeso, rCancelaPeso,
     R"({"in_dt_abate":"2026-03-02","in_nr_sequencial":16,"in_nr_banda":2,"in_nr_lote_abate":"1001"})"},
    {"weight update",
     [](TFMXEcoTrace& eco, const db::ResultRows& d) {
         return eco.AtualizaPesoEcotraceMETODO(&d, 1);
     },
     kAtualizaPeso, rAtualizaPeso,
     R"({"in_dt_abate":"2026-03-02","in_nr_sequencial":15,"in_nr_banda":1,"in_peso":"120.50"})"},
};

TEST_P(EcoTraceTest, OneRowOperationsSendTheirRow) {
    db::ResultRows pesos;
    pesos.columns = {QStringLiteral("DATA_ABATE"), QStringLiteral("SEQUENCIA"),
                     QStringLiteral("CARCACA"), QStringLiteral("PESO"),
                     QStringLiteral("ID_LOTE_ECOTRACE")};
    // The half is the sequence less 14, giving 0, 1 and 2. Every row thus differs in two members,
    // and a body built from the wrong row cannot pass.
    for (const int seq : {14, 15, 16})
        pesos.rows.push_back({QDate(2026, 3, 2), qlonglong(seq), qlonglong(seq - 14), 120.5,
                              QStringLiteral("1001")});
    for (const UmaLinhaCase& caso : kUmaLinha) {
        SCOPED_TRACE(caso.nome);
        // Only the log needs clearing here. The requests may pile up, because each case looks at a
        // path of its own.
        plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        EXPECT_TRUE(caso.chama(*cliente(), pesos));
        const std::vector<tracesim::ReceivedRequest> enviados = pedidos(caso.caminho);
        // A fatal check, because the lines below index the first element.
        ASSERT_EQ(enviados.size(), 1u);
        EXPECT_EQ(enviados[0].method, "POST");
        EXPECT_EQ(enviados[0].body, caso.corpo);
        const std::vector<Entrada> entradas = log();
        ASSERT_EQ(entradas.size(), 1u);
        EXPECT_EQ(entradas[0].recurso, caso.recurso);
        EXPECT_EQ(entradas[0].envio, QString::fromUtf8(caso.corpo));
        EXPECT_EQ(entradas[0].situacao, kExecutada);
    }
}

// The sequence holds "&", "=" and a blank on purpose, to show that the client puts the query
// together without encoding the value.
TEST_P(EcoTraceTest, TheIaQueryGoesOutAsWrittenWithTheBearerToken) {
    // A text that the answer must replace, so a call that leaves the argument alone is noticed.
    QString resposta = QStringLiteral("antes");
    EXPECT_TRUE(cliente(2)->ConsultaSequencialMETODO_IA(QDateTime(QDate(2026, 3, 2), QTime(7, 30)),
                                                        QStringLiteral("15&x=1 B"), 2, resposta));
    EXPECT_EQ(resposta, q(kGrade));

    const std::vector<tracesim::ReceivedRequest> consultas = pedidos(kConsulta);
    ASSERT_EQ(consultas.size(), 1u);
    EXPECT_EQ(consultas[0].method, "GET");
    // The "&" and "=" travel as they are; a blank cannot stand in a request line, so the
    // transport writes it as %20.
    EXPECT_EQ(consultas[0].query, "sequenceNr=15&x=1%20B&sideNr=2&slaughterDt=2026-03-02");
    // The last token issued is this call's, as the test makes only one. The header must be the
    // word Bearer, a blank and the token.
    EXPECT_EQ(consultas[0].header("Authorization"),
              "Bearer " + sim_->service().tokensIssued().back());
    // With API id 2 the client authenticates at the IA login path and never at the ECOTRACE one.
    EXPECT_TRUE(pedidos(kLogin).empty());

    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].recurso, rConsulta);
    // The log keeps the query as the client built it, with the blank still a blank. Only the
    // request line has %20.
    EXPECT_EQ(entradas[0].envio,
              QStringLiteral("sequenceNr=15&x=1 B&sideNr=2&slaughterDt=2026-03-02"));
    EXPECT_EQ(entradas[0].situacao, kExecutada);
}

// One path is given a lasting answer; the login path makes authentication fail, the query path
// lets it succeed and fails the step after it.
struct IaFalhaCase {
    const char* nome;
    std::string caminho;
    Answer resposta;
    QString mensagem;
};

// The texts differ with the step that failed. An empty body gives "Erro desconhecido", and after a
// failed authentication that text follows two blanks, which the comparison includes. A 201 is a
// failure on this path, which accepts 200 alone.
const IaFalhaCase kIaFalhas[] = {
    {"authentication refused", kLoginIa, answer(401, R"({"message":"Usuário ou senha inválidos"})"),
     QStringLiteral("Autenticação falhou. Código: 401 Mensagem: Usuário ou senha inválidos")},
    {"authentication without a body", kLoginIa, answer(500, ""),
     QStringLiteral("Autenticação falhou. Código: 500 Mensagem:  Erro desconhecido")},
    {"query refused", kConsulta, answer(404, R"({"message":"Carcaça não encontrada"})"),
     QStringLiteral(
         "O Serviço (/carcass/sequential) falhou. Código: 404 Mensagem: Carcaça não encontrada")},
    {"query without a body", kConsulta, answer(500, ""),
     QStringLiteral(
         "O Serviço (/carcass/sequential) falhou. Código: 500 Mensagem: Erro desconhecido")},
    {"a success that is not 200", kConsulta, answer(201, R"({"message":"Criado"})"),
     QStringLiteral("O Serviço (/carcass/sequential) falhou. Código: 201 Mensagem: Criado")},
};

TEST_P(EcoTraceTest, IaFailuresAreLoggedWithTheirStatusAndMessage) {
    for (const IaFalhaCase& caso : kIaFalhas) {
        SCOPED_TRACE(caso.nome);
        plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
        // Also takes back the lasting answer of the case before. The query cases come after the
        // authentication ones and need a login that works again.
        sim_->service().clearScript();
        sim_->service().setAnswer(caso.caminho, caso.resposta);
        QString resposta = QStringLiteral("antes");
        // A QDateTime given a valid day and no valid time starts at midnight; the query uses only
        // the day.
        EXPECT_FALSE(cliente(2)->ConsultaSequencialMETODO_IA(QDateTime(QDate(2026, 3, 2), {}),
                                                             QStringLiteral("15"), 1, resposta));
        // A failure empties the argument, so a caller cannot take an old answer for a new one.
        EXPECT_TRUE(resposta.isEmpty());
        // The answer lasts, so all three attempts fail alike and each writes the same message.
        EXPECT_EQ(mensagens(), std::vector<QString>(3, caso.mensagem));
    }
}

TEST_P(EcoTraceTest, AnUnregisteredQueryRaisesBeforeAnyRequestAndLogsNothing) {
    // The lookup keeps the API id it was made with: an id set after the connection comes too
    // late, and the query's resource is looked for under ECOTRACE, which does not have it.
    TFMXEcoTrace eco(QString{});
    // Built by hand and not with cliente(), which sets the API id before the connection. The order
    // here is reversed, and that is the point of the test.
    eco.setCodigoEmpresaAutenticacao(1);
    eco.setSQLConexao(&c());
    eco.setIdApiIntegracao(2);
    QString resposta;
    // The missing resource is raised and not returned as false: it is a fault in the registration,
    // which further attempts would not cure.
    try {
        eco.ConsultaSequencialMETODO_IA(QDateTime::currentDateTime(), QStringLiteral("15"), 1,
                                        resposta);
        ADD_FAILURE() << "no error";
    } catch (const RecursoNaoCadastrado& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("ConsultaSequencial , Recurso não encontrado/não cadastrado"));
    }
    // The lookup comes before authentication, so not even a login request has gone out.
    EXPECT_TRUE(sim_->requests().empty());
    EXPECT_TRUE(log().empty());
}

// Collects every secret the run used, then searches the raised error and the text fields of every
// entry for each of them. The failures are spread over the classification, the IA query and the
// correlation, because each words its log entries in its own way.
TEST_P(EcoTraceTest, PasswordsAndTokensStayOutOfTheLogOfAFailingRun) {
    sim_->service().setAnswer(kClassificacao, answer(500, R"({"error":"Erro interno"})"));
    sim_->service().setAnswer(kConsulta, answer(503, R"({"message":"Indisponível"})"));
    sim_->service().setAnswer(kCorrelacionamento, answer(400, R"({"error":"Lote sem notas"})"));
    const db::ResultRows dados = metades({15});
    QString resposta;
    EXPECT_FALSE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&dados));
    EXPECT_FALSE(cliente(2)->ConsultaSequencialMETODO_IA(QDateTime::currentDateTime(),
                                                         QStringLiteral("15"), 1, resposta));
    // The correlation raises its last error where the others return false, so its text is another
    // way out for a secret and is checked as well.
    QString erro;
    try {
        cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&dados, 0);
    } catch (const TraceError& e) {
        erro = e.message();
    }
    // A wrong password on the IA path, whose refusal the service words itself.
    plant().owner().exec(
        QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET SENHA = 'outra-senha-ia' "
                       "WHERE ID_INTEGRACAO_API = 2"));
    // The simulator refuses this password, so these three attempts get no token, yet each still
    // writes an entry.
    EXPECT_FALSE(cliente(2)->ConsultaSequencialMETODO_IA(QDateTime::currentDateTime(),
                                                         QStringLiteral("15"), 1, resposta));

    std::vector<std::string> segredos = sim_->service().tokensIssued();
    // Three runs of three attempts, 3 * 3 = 9. The fourth run adds none. A fatal check, since with
    // fewer tokens the search below would prove less than it seems to.
    ASSERT_EQ(segredos.size(), 9u);  // every attempt of the first three runs had its token
    segredos.push_back(config().traceabilityUser.password);
    segredos.push_back(config().classificationUser.password);
    segredos.push_back("outra-senha-ia");
    const std::vector<Entrada> entradas = log();
    // Four runs of three attempts, 4 * 3 = 12, so the search covers a full log and cannot pass on
    // an empty one.
    ASSERT_EQ(entradas.size(), 12u);
    EXPECT_EQ(erro, QStringLiteral("Lote sem notas"));
    for (const std::string& segredo : segredos) {
        SCOPED_TRACE(segredo);
        EXPECT_FALSE(erro.contains(q(segredo)));
        for (const Entrada& e : entradas)
            for (const QString& texto :
                 {e.identificador, e.envio, e.retorno.toString(), e.mensagem})
                EXPECT_FALSE(texto.contains(q(segredo))) << texto.toStdString();
    }
}

// Both rows are halves of carcass 15. Each is asked for by itself, and its answer is stored under
// its own ID_CARCACA_PESAGEM.
TEST_P(EcoTraceTest, ABarcodeIsRequestedWithGetStoredAndLoggedByItsHalf) {
    db::ResultRows dados;
    dados.columns = {QStringLiteral("ID_CARCACA_PESAGEM"), QStringLiteral("dt_abate"),
                     QStringLiteral("nr_sequencial"), QStringLiteral("nr_lote_abate"),
                     QStringLiteral("nr_lado")};
    dados.rows = {
        {qlonglong(501), QDate(2026, 3, 2), qlonglong(15), QStringLiteral("1001"), qlonglong(1)},
        {qlonglong(502), QDate(2026, 3, 2), qlonglong(15), QStringLiteral("1001"), qlonglong(2)}};
    // The carcass travels as JSON text inside the string "msg", so it is dumped twice and the
    // client has to parse twice.
    const auto resposta = [](const Json& carcaca) {
        return answer(200, Json{{"msg", carcaca.dump()}, {"success", true}}.dump());
    };
    Json carcaca = {{"cod_barra", "7891000150011"},
                    {"dt_abate", "2026-03-02T00:00:00"},
                    {"nr_sequencial", 15},
                    {"nr_lote_abate", "1001"},
                    {"tipo_selo", "SISBOV"},
                    {"pesoVivo", 480.5},
                    {"pesoCarcaca", 240.25},
                    {"pesoPagadoria", 236.0},
                    {"nr_lado", 1}};
    // The answer is turned into text at once, so changing carcaca below affects only the second
    // half's answer. The two answers are used in the order they are queued.
    sim_->service().failNext(kCodigoBarras, 1, resposta(carcaca));
    carcaca["cod_barra"] = "7891000150022";
    carcaca["nr_lado"] = 2;
    // The second answer lacks this weight, to show what is stored for a member the service leaves
    // out.
    carcaca.erase("pesoCarcaca");
    sim_->service().failNext(kCodigoBarras, 1, resposta(carcaca));

    EXPECT_TRUE(cliente()->SolicitaCodigoBarrasEcotraceMETODO(&dados));

    const std::vector<tracesim::ReceivedRequest> enviados = pedidos(kCodigoBarras);
    ASSERT_EQ(enviados.size(), 2u);
    EXPECT_EQ(enviados[0].method, "GET");
    // The members of the mapping become query parameters, the date in ISO form. The request is a
    // GET, so the body stays empty.
    EXPECT_EQ(enviados[0].query,
              "in_dt_abate=2026-03-02&in_nr_sequencial=15&in_nr_lote_abate=1001&in_nr_lado=1");
    EXPECT_TRUE(enviados[0].body.empty());

    db::Query guardados(plant().owner());
    guardados.exec(QStringLiteral(
        "SELECT ID_CARCACA_PESAGEM, CODIGO_BARRA, DATA_ABATE, SEQUENCIAL, NUMERO_LOTE_ABATE, "
        "TIPO_SELO, PESO_VIVO, PESO_CARCACA, PESO_PAGADORIA, NUMERO_LADO "
        "FROM ZELTA_PEC.CARCACA_PESAGEM_ECOTRACE ORDER BY ID_CARCACA_PESAGEM"));
    ASSERT_TRUE(guardados.next());
    EXPECT_EQ(guardados.value(0).toLongLong(), 501);
    EXPECT_EQ(guardados.value(1).toString(), QStringLiteral("7891000150011"));
    // The day is stored as text in day/month/year order, although the answer gives it as an ISO
    // stamp with a time.
    EXPECT_EQ(guardados.value(2).toString(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(guardados.value(3).toLongLong(), 15);
    EXPECT_EQ(guardados.value(4).toString(), QStringLiteral("1001"));
    EXPECT_EQ(guardados.value(5).toString(), QStringLiteral("SISBOV"));
    EXPECT_DOUBLE_EQ(guardados.value(6).toDouble(), 480.5);
    EXPECT_DOUBLE_EQ(guardados.value(7).toDouble(), 240.25);
    EXPECT_DOUBLE_EQ(guardados.value(8).toDouble(), 236.0);
    EXPECT_EQ(guardados.value(9).toLongLong(), 1);
    ASSERT_TRUE(guardados.next());
    EXPECT_EQ(guardados.value(0).toLongLong(), 502);
    EXPECT_FALSE(guardados.value(7).isNull());
    EXPECT_DOUBLE_EQ(guardados.value(7).toDouble(), 0.0);
    EXPECT_FALSE(guardados.next());

    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_EQ(entradas[1].recurso, rCodigoBarras);
    // Barcode entries are identified by sequence, half and lot taken from the row, in place of the
    // "0015A" that cliente() sets.
    EXPECT_EQ(entradas[1].identificador, QStringLiteral("Sequência: 15 Banda: 2 Lote: 1001"));
    EXPECT_EQ(entradas[1].envio, QStringLiteral("in_dt_abate=2026-03-02&in_nr_sequencial=15&"
                                                "in_nr_lote_abate=1001&in_nr_lado=2"));
    EXPECT_EQ(entradas[1].mensagem, QStringLiteral("Código Solicitado com Sucesso"));
}

// The service says 200 and "success": true, but "msg" is a sentence and not a carcass. The attempt
// counts as failed because nothing can be stored, and the half is asked for again up to three
// times.
TEST_P(EcoTraceTest, ABarcodeAnswerThatCannotBeStoredIsLoggedAndAskedForAgain) {
    db::ResultRows dados;
    // Date, lot and half are left out on purpose, so the identifier and the query must be made
    // from defaults.
    dados.columns = {QStringLiteral("ID_CARCACA_PESAGEM"), QStringLiteral("nr_sequencial")};
    dados.rows = {{qlonglong(501), qlonglong(15)}};
    const std::string semCarcaca = R"({"msg":"Sequencial não encontrado","success":true})";
    sim_->service().setAnswer(kCodigoBarras, answer(200, semCarcaca));

    EXPECT_FALSE(cliente()->SolicitaCodigoBarrasEcotraceMETODO(&dados));

    EXPECT_EQ(pedidos(kCodigoBarras).size(), 3u);
    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 3u);
    for (const Entrada& e : entradas) {
        // The columns the dataset lacks carry their kinds' defaults.
        EXPECT_EQ(e.identificador, QStringLiteral("Sequência: 15 Banda: 0 Lote: "));
        // For an answer that cannot be stored, the entry's JSON_ENVIO holds the answer received
        // and not the query that was sent.
        EXPECT_EQ(e.envio, q(semCarcaca));
        EXPECT_EQ(e.situacao, kFalha);
    }
    // A missing date is written as the word null in the query, a missing text as nothing and a
    // missing number as 0.
    EXPECT_EQ(pedidos(kCodigoBarras)[0].query,
              "in_dt_abate=null&in_nr_sequencial=15&in_nr_lote_abate=&in_nr_lado=0");
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT COUNT(*) FROM ZELTA_PEC.CARCACA_PESAGEM_ECOTRACE"))
                  .toInt(),
              0);
}

// Two kinds of failure end differently here: refusals by the service are raised after the last
// attempt, while a failure before sending is logged and returned as false.
TEST_P(EcoTraceTest, TheCorrelationRaisesItsLastErrorAndLogsWhatFailsBeforeSending) {
    db::ResultRows lote;
    lote.columns = {QStringLiteral("nr_lote_abate"), QStringLiteral("forn_nfs")};
    lote.rows = {{QStringLiteral("1001"), QStringLiteral("123,124")}};
    // The scripted answers queue up, two of 400 and then one of 409. The last differs so that the
    // raised text shows which attempt it came from.
    sim_->service().failNext(kCorrelacionamento, 2, answer(400, R"({"error":"Lote sem notas"})"));
    sim_->service().failNext(kCorrelacionamento, 1, answer(409, R"({"message":"Lote fechado"})"));
    try {
        cliente()->EnviaCorrelacionamentoAbateEcotraceMETODO(&lote, 0);
        ADD_FAILURE() << "no error";
    } catch (const TraceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Lote fechado"));
    }
    // Raising the error does not replace the log: every attempt has its entry, the last one
    // included.
    EXPECT_EQ(mensagens(), (std::vector<QString>{QStringLiteral("Lote sem notas"),
                                                 QStringLiteral("Lote sem notas"),
                                                 QStringLiteral("Lote fechado")}));

    // Under the IA API the resource is not registered: logged, not raised.
    plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
    sim_->clearRequests();
    // API 2 has only the IA query registered, so the correlation's resource is not found. Where
    // the IA query raises in that case, this operation returns false.
    EXPECT_FALSE(cliente(2)->EnviaCorrelacionamentoAbateEcotraceMETODO(&lote, 0));
    EXPECT_TRUE(sim_->requests().empty());
    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 1u);
    // There was no body to log, so a fixed text stands in its place and the reason goes in the
    // message. One entry only, as the lookup is not tried again.
    EXPECT_EQ(
        entradas[0].envio,
        QStringLiteral("Problema com a geração do JSON em EnviaCorrelacionamentoAbateMETODO"));
    EXPECT_EQ(
        entradas[0].mensagem,
        QStringLiteral("EnviaCorrelacionamentoAbate , Recurso não encontrado/não cadastrado"));
    EXPECT_EQ(entradas[0].situacao, kFalha);
}

TEST_P(EcoTraceTest, TheDeadWeightCancelPostsAnEmptyBodyOrLogsWhyItHasNoToken) {
    // A delivered cancel writes nothing to the log, unlike the other operations, whose successes
    // are logged.
    EXPECT_TRUE(cliente()->CancelaPesoMortoEcotraceMETODO());
    std::vector<tracesim::ReceivedRequest> enviados = pedidos(kCancelaPesoMorto);
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].method, "POST");
    EXPECT_TRUE(enviados[0].body.empty());
    EXPECT_TRUE(log().empty());

    sim_->service().setAnswer(kCancelaPesoMorto, answer(500, R"({"error":"Peso já cancelado"})"));
    // With a valid token, a cancel the service refuses is raised to the caller.
    EXPECT_THROW(cliente()->CancelaPesoMortoEcotraceMETODO(), TraceError);

    // The requests of the two cancels above must go, or the check that nothing was posted would
    // find them.
    sim_->clearRequests();
    sim_->service().setAnswer(kLogin, answer(401, R"({"error":"Usuário ou senha inválidos"})"));
    // Without a token nothing is posted, and the call still returns true. The log entries are what
    // tells this outcome from a delivered cancel.
    EXPECT_TRUE(cliente()->CancelaPesoMortoEcotraceMETODO());
    EXPECT_TRUE(pedidos(kCancelaPesoMorto).empty());
    const std::vector<Entrada> entradas = log();
    // Three failed authentications and one closing entry for the missing token. The log was not
    // cleared after the refused cancel, so the count also shows that the refusal wrote no entry.
    ASSERT_EQ(entradas.size(), 4u);
    const QString falha =
        QStringLiteral(R"({"msg": "Usuário ou senha inválidos", "success": false})");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entradas[i].envio, QStringLiteral("Não foi possível autenticar o serviço. "
                                                    "Verifique as credenciais cadastradas. "));
        EXPECT_EQ(entradas[i].retorno.toString(), falha);
        EXPECT_EQ(entradas[i].situacao, kFalha);
    }
    EXPECT_EQ(entradas[3].envio, QStringLiteral("Problema com a geração do Token"));
    EXPECT_EQ(entradas[3].retorno.toString(), falha);
}

// All rows go out in one request as a JSON array, and each row repeats the complete list of
// invoices.
TEST_P(EcoTraceTest, TheScheduleSendsEveryRowWithAllInvoicesAndLettersAsThemselves) {
    db::ResultRows escala;
    escala.columns = {QStringLiteral("NUMERO_ORDEM_PRODUCAO"), QStringLiteral("PROPRIEDADE_RURAL"),
                      QStringLiteral("QUANTIDADE")};
    escala.rows = {{QStringLiteral("OP-1"), QStringLiteral("Fazenda São João"), qlonglong(20)},
                   {QStringLiteral("OP-2"), QStringLiteral("Sítio Açaí"), qlonglong(12)}};
    db::ResultRows notas;
    notas.columns = {QStringLiteral("CHAVE_ACESSO"), QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR"),
                     QStringLiteral("SERIE")};
    // The three invoices differ only in their number, so the third element's "103" shows that the
    // list is complete and in order.
    for (const char* numero : {"101", "102", "103"})
        notas.rows.push_back(
            {QStringLiteral("3526"), QString::fromUtf8(numero), QStringLiteral("1")});

    EXPECT_TRUE(cliente()->EscalaAbateEcotraceMETODO(&escala, &notas));

    const std::vector<tracesim::ReceivedRequest> enviados = pedidos(kEscala);
    ASSERT_EQ(enviados.size(), 1u);
    // Searches the raw body, since parsing would turn an escaped letter back into itself and hide
    // the difference.
    EXPECT_NE(enviados[0].body.find("Fazenda São João"), std::string::npos) << enviados[0].body;
    const Json corpo = Json::parse(enviados[0].body);
    ASSERT_TRUE(corpo.is_array());
    ASSERT_EQ(corpo.size(), 2u);
    EXPECT_EQ(corpo[1].at("faz_nome"), "Sítio Açaí");
    // Every row is checked, not just the first, because the invoices belong to the schedule as a
    // whole.
    for (const Json& linha : corpo) {
        ASSERT_EQ(linha.at("notas_fiscais").size(), 3u);
        EXPECT_EQ(linha.at("notas_fiscais")[2].at("numero"), "103");
    }

    // A failed send tells the operator the schedule could not be closed.
    plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
    // A lasting answer, so all three attempts fail.
    sim_->service().setAnswer(kEscala, answer(500, R"({"error":"Erro interno"})"));
    EXPECT_FALSE(cliente()->EscalaAbateEcotraceMETODO(&escala, &notas));
    const QString esperado = QStringLiteral(
        "Não foi possível fechar a Escala de Abate porque houve falha na comunicação! Por favor, "
        "contacte o Setor de TI!\rErro interno");
    // The carriage return travels escaped in the local failure text, which stays JSON: the log
    // keeps it as the answer and reads the message back whole.
    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 3u);
    // The operator's text, a carriage return and the service's own message form one string.
    // MontaJSONErro turns it into the stored answer, and the message column must give back the
    // same string, carriage return included.
    for (const Entrada& e : entradas) {
        EXPECT_EQ(e.mensagem, esperado);
        EXPECT_EQ(e.retorno.toString(), MontaJSONErro(esperado));
        EXPECT_EQ(e.situacao, kFalha);
    }
}

// TEST_P cases run only once their suite is instantiated, here for both backends.
INSTANTIATE_ON_BOTH_BACKENDS(EcoTraceTest);

// The service over https with a certificate of the plant's own CA, named in the installation
// settings.
class EcoTraceTlsTest : public TlsEcoTraceTest {};

// The same server is called twice: first by a client that takes its CA from the settings, then by
// one that is given an empty CA path. Only the first may get through, which shows that the setting
// is what makes the difference.
TEST_P(EcoTraceTlsTest, TheInstallationsCaIsTrustedAndAnUnknownCaIsNot) {
    // Without this check a simulator on plain http would let the first half pass with no
    // certificate involved.
    ASSERT_TRUE(base().startsWith(QLatin1String("https://")));
    // The settings the test run uses, with the plant's CA added.
    QFile original(TestPlant::settingsFile());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QString ini = pasta_.filePath(QStringLiteral("zelta.ini"));
    QFile settings(ini);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Only the CA's file name is written, so it has to be found beside the settings file, which is
    // why zelta.ini is put in the certificates' folder. The leading line break keeps the new
    // section off the last line of the copied settings.
    settings.write(original.readAll() + "\n[Rastreabilidade]\nCertificadoCA=" +
                   QFileInfo(caFile_).fileName().toUtf8() + "\n");
    // Closing writes out what is still buffered; the client reads the file by its path and would
    // otherwise miss the new section.
    settings.close();
    // Holds until the end of the test, so the second client runs under the same settings.
    const ScopedEnv env("ZELTA_INI", ini);
    const db::ResultRows dados = metades({15});

    // Built without a CA argument, unlike the clients from cliente(), so the CA comes from the
    // installation's settings.
    TFMXEcoTrace eco;
    eco.setCodigoEmpresaAutenticacao(1);
    eco.setSQLConexao(&c());
    EXPECT_TRUE(eco.EnviaClassificaoAbateEcotraceMETODO(&dados));
    EXPECT_EQ(pedidos(kClassificacao).size(), 1u);

    sim_->clearRequests();
    plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_LOG"));
    EXPECT_FALSE(cliente()->EnviaClassificaoAbateEcotraceMETODO(&dados));
    // The certificate is rejected while the connection is being set up, so no HTTP request, and no
    // password, reaches the service.
    EXPECT_TRUE(sim_->requests().empty());
    const std::vector<Entrada> entradas = log();
    ASSERT_EQ(entradas.size(), 3u);
    // Only the start is compared, because the simulator's port follows the address and differs
    // between runs.
    for (const Entrada& e : entradas)
        EXPECT_TRUE(e.mensagem.startsWith(
            QStringLiteral("Autenticação falhou: Certificado do servidor 127.0.0.1:")))
            << e.mensagem.toStdString();
}

// The derived suite needs an instantiation of its own; the one for EcoTraceTest does not cover it.
INSTANTIATE_ON_BOTH_BACKENDS(EcoTraceTlsTest);

}  // namespace
