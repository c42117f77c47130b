/*
 * Gives the client's tests a running simulator and a plant database that points at it. SetUp
 * starts the simulator from config(), then writes the company, the two APIs and one resource row
 * per operation, so a client reaches the simulator through the same lookup it uses in the plant. A
 * test gets a client from cliente(), runs an operation, and checks both ends: pedidos() for what
 * the simulator received and log() for what was written to the integration log. The TLS variant
 * replaces only config(), and the base SetUp picks up its certificate through that virtual call.
 */
#pragma once
// The traceability client's tests against the service simulator: a plant whose ECOTRACE and IA
// APIs point at a simulator on 127.0.0.1, every operation's resource registered, a client set
// up as the station sets one up, and the integration log read back.

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "db/ResultRows.h"
#include "tools/trace-sim/TestCertificates.h"
#include "tools/trace-sim/TraceServiceSimulator.h"
#include "trace/EcoTrace.h"
#include "trace/LogIntegracao.h"

namespace tracetest {

using trace::TFMXEcoTrace;
using tracesim::Answer;
using tracesim::TokenCheck;

// Each path is used twice, for the simulator's resource and for the plant's resource row, so the
// two cannot drift apart.
inline const std::string kLogin = "/Ecotrace/Autenticacao";
inline const std::string kLoginIa = "/auth/get-token";
inline const std::string kClassificacao = "/Ecotrace/EnviaClassificacaoAbate";
inline const std::string kResgate = "/Ecotrace/AtualizaPesoResgate";
inline const std::string kConsulta = "/carcass/sequential";
inline const std::string kCodigoBarras = "/Ecotrace/SolicitaCodigoBarras";
inline const std::string kCorrelacionamento = "/Ecotrace/EnviaCorrelacionamentoAbate";
inline const std::string kCancelaPeso = "/Ecotrace/CancelaPeso";
inline const std::string kCancelaPesoMorto = "/Ecotrace/CancelaPesoMorto";
inline const std::string kAtualizaPeso = "/Ecotrace/AtualizaPeso";
inline const std::string kEscala = "/Ecotrace/EscalaAbate";

inline const std::string kRecebido = R"({"msg":"Registro recebido","success":true})";
// The IA service answers in another shape than kRecebido, with its result under "data" and no
// "success" member.
inline const std::string kGrade =
    R"({"code":false,"message":"","data":{"gradingId":3,"grade":"A"}})";

inline QString q(const std::string& text) {
    return QString::fromStdString(text);
}

inline Answer answer(int status, std::string body) {
    return Answer{status, std::move(body)};
}

// The default answer of every operation is a success, so a test scripts only the failures it
// wants. The IA query is the one resource checked for a Bearer header; the others expect the
// access token header.
inline tracesim::SimulatorConfig servico() {
    tracesim::SimulatorConfig config;
    const Answer recebido = answer(200, kRecebido);
    config.resources = {
        {kClassificacao, "POST", TokenCheck::AccessToken, recebido},
        {kResgate, "POST", TokenCheck::AccessToken, recebido},
        {kConsulta, "GET", TokenCheck::Bearer, answer(200, kGrade)},
        {kCodigoBarras, "GET", TokenCheck::AccessToken, recebido},
        {kCorrelacionamento, "POST", TokenCheck::AccessToken, recebido},
        {kCancelaPeso, "POST", TokenCheck::AccessToken, recebido},
        {kCancelaPesoMorto, "POST", TokenCheck::AccessToken, recebido},
        {kAtualizaPeso, "POST", TokenCheck::AccessToken, recebido},
        {kEscala, "POST", TokenCheck::AccessToken, recebido},
    };
    return config;
}

// Resource keys: each operation's log entries carry its own.
enum Recurso : qlonglong {
    // The values run on from 10, up to 18 for rEscala. They are written as ID_INTEGRACAO_RECURSO,
    // so a log entry's key tells which operation made it.
    rClassificacao = 10,
    rResgate,
    rConsulta,
    rCodigoBarras,
    rCorrelacionamento,
    rCancelaPeso,
    rCancelaPesoMorto,
    rAtualizaPeso,
    rEscala,
};

// One row of INTEGRACAO_LOG, its fields in the order that log() selects the columns, because log()
// fills it by position.
struct Entrada {
    qlonglong recurso;
    QString identificador;
    QString situacao;
    QString envio;
    QVariant retorno;
    QString mensagem;
};

inline const QString kFalha = QString::fromUtf8(trace::kSituacaoFalha);
inline const QString kExecutada = QString::fromUtf8(trace::kSituacaoExecutada);

// A carcass half as the station's classification query gives it.
inline db::ResultRows metades(const QList<int>& sequencias) {
    // The column names are lower case, as opposed to the upper case of the weight rows in other
    // tests. Every row is half 1 of its carcass, with the same weight, day and lot, so only the
    // sequence tells the rows apart.
    db::ResultRows dados;
    dados.columns = {QStringLiteral("nr_sequencial"), QStringLiteral("nr_banda"),
                     QStringLiteral("peso"), QStringLiteral("data_abate"),
                     QStringLiteral("nr_lote_abate")};
    for (const int seq : sequencias)
        dados.rows.push_back(
            {qlonglong(seq), qlonglong(1), 120.5, QDate(2026, 3, 2), QStringLiteral("1001")});
    return dados;
}

class EcoTraceTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The simulator must exist before any API or resource row is written, because base() reads
        // its address from sim_.
        sim_ = std::make_unique<tracesim::TraceServiceSimulator>(config());
        const tracesim::SimulatorConfig& cfg = config();
        // Company 1 is the one that cliente() authenticates for.
        PlantBuilder(plant().owner())
            .company(1, {{QStringLiteral("CGC"), QStringLiteral("12.345.678/0001-90")}});
        api(1, QStringLiteral("ECOTRACE"), cfg.traceabilityUser, base());
        api(2, QStringLiteral("IA CARCACA"), cfg.classificationUser, base());
        // Most resources hold only a path, which is joined to the URL of their API: 1 is ECOTRACE,
        // 2 is the IA service.
        resource(rClassificacao, 1, "EnviaClassificacaoAbate", q(kClassificacao));
        // A full URL stands for itself.
        resource(rResgate, 1, "AtualizaPesoResgate", base() + q(kResgate));
        resource(rConsulta, 2, "ConsultaSequencial", q(kConsulta));
        resource(rCodigoBarras, 1, "SolicitaCodigoBarras", q(kCodigoBarras));
        resource(rCorrelacionamento, 1, "EnviaCorrelacionamentoAbate", q(kCorrelacionamento));
        resource(rCancelaPeso, 1, "CancelaPeso", q(kCancelaPeso));
        resource(rCancelaPesoMorto, 1, "CancelaPesoMorto", q(kCancelaPesoMorto));
        resource(rAtualizaPeso, 1, "AtualizaPeso", q(kAtualizaPeso));
        resource(rEscala, 1, "EscalaAbate", q(kEscala));
    }

    // Called more than once by a test, so an override has to return the same configuration each
    // time. The result is a reference and must outlive the call, hence the static object.
    virtual const tracesim::SimulatorConfig& config() {
        static const tracesim::SimulatorConfig plain = servico();
        return plain;
    }
    QString base() const { return q(sim_->baseUrl()); }

    void api(int id, const QString& nome, const tracesim::ApiUser& user, const QString& url) {
        PlantBuilder(plant().owner())
            .row(QStringLiteral("ZELTA_MAT.INTEGRACAO_API"),
                 {{QStringLiteral("ID_INTEGRACAO_API"), id},
                  {QStringLiteral("NOME"), nome},
                  {QStringLiteral("USUARIO"), q(user.email)},
                  {QStringLiteral("SENHA"), q(user.password)},
                  {QStringLiteral("URL"), url}});
    }
    // Moves the resources registered by path. The rescue weight's resource holds a full URL and
    // stays where it is.
    void setApiUrl(int id, const QString& url) {
        plant().owner().exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL "
                                            "WHERE ID_INTEGRACAO_API = :ID"),
                             {{QStringLiteral(":URL"), url}, {QStringLiteral(":ID"), id}});
    }
    // The resource's address is stored in the column STORED_PROCEDURE.
    void resource(qlonglong id, int apiId, const char* nome, const QString& endereco) {
        PlantBuilder(plant().owner())
            .row(QStringLiteral("ZELTA_MAT.INTEGRACAO_RECURSO"),
                 {{QStringLiteral("ID_INTEGRACAO_RECURSO"), id},
                  {QStringLiteral("ID_INTEGRACAO_API"), apiId},
                  {QStringLiteral("NOME_RECURSO"), QString::fromUtf8(nome)},
                  {QStringLiteral("STORED_PROCEDURE"), endereco}});
    }

    // A client set up as the station sets one up.
    std::unique_ptr<TFMXEcoTrace> cliente(int idApi = 0, const QString& caFile = {}) {
        auto eco = std::make_unique<TFMXEcoTrace>(caFile);
        eco->setCodigoEmpresaAutenticacao(1);
        // The API id has to be set before the connection: the resource lookup keeps the id it was
        // made with, and a later one has no effect.
        eco->setIdApiIntegracao(idApi);
        eco->setSQLConexao(&c());
        eco->setIdentificador(QStringLiteral("0015A"));
        return eco;
    }

    // Ordered by key, so the entries come back in the order of the attempts and tests can compare
    // them by position.
    std::vector<Entrada> log() {
        db::Query query(plant().owner());
        query.exec(QStringLiteral(
            "SELECT ID_INTEGRACAO_RECURSO, IDENTIFICADOR, SITUACAO, JSON_ENVIO, JSON_RETORNO, "
            "MENSAGEM_RETORNO FROM ZELTA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG"));
        std::vector<Entrada> entradas;
        while (query.next())
            entradas.push_back({query.value(0).toLongLong(), query.value(1).toString(),
                                query.value(2).toString(), query.value(3).toString(),
                                query.value(4), query.value(5).toString()});
        return entradas;
    }
    std::vector<QString> mensagens() {
        std::vector<QString> texts;
        for (const Entrada& e : log())
            texts.push_back(e.mensagem);
        return texts;
    }
    // Matches the path alone; a request's query string is held apart from it. The requests are
    // copied, so the result stays valid after clearRequests().
    std::vector<tracesim::ReceivedRequest> pedidos(const std::string& path) const {
        std::vector<tracesim::ReceivedRequest> found;
        for (const tracesim::ReceivedRequest& r : sim_->requests())
            if (r.path == path)
                found.push_back(r);
        return found;
    }

    std::unique_ptr<tracesim::TraceServiceSimulator> sim_;
};

// The service over https, its certificate issued by a CA of the test's own for serverName()
// (empty: the simulator's own address).
class TlsEcoTraceTest : public EcoTraceTest {
  protected:
    virtual std::string serverName() const { return {}; }
    const tracesim::SimulatorConfig& config() override {
        // The certificates are written once and kept. SetUp asks for the configuration twice, and
        // tests may ask again; writing new files each time could leave caFile_ naming a CA that
        // did not issue the certificate the simulator serves.
        if (!tlsConfig_) {
            const tracesim::CertificateFiles files =
                tracesim::writeTestCertificates(pasta_.path().toStdString(), serverName());
            // Filled by the first config() call, which SetUp makes, so a test body can rely on it.
            caFile_ = q(files.caFile);
            tlsConfig_ = servico();
            tlsConfig_->tls = tracesim::TlsFiles{files.certFile, files.keyFile};
        }
        return *tlsConfig_;
    }

    // Holds the certificate files for the length of the test and is removed with the fixture.
    QTemporaryDir pasta_;
    QString caFile_;
    std::optional<tracesim::SimulatorConfig> tlsConfig_;
};

}  // namespace tracetest
