/*
 * Runs the session beneath the operations: it logs in, sends requests, repeats failed attempts and
 * writes the integration log. Two HTTP clients are kept apart, rastreio_ for the traceability
 * service and classificacao_ for the IA one, each with its own login and error texts. An attempt
 * logs in, sets servico_ and executes the request, which leaves the answer in msgRetorno_ or
 * throws; tresTentativas turns either outcome into a log entry. Because method, address, operation
 * and answer are shared members, the order of these steps matters, and a connection must be set
 * before any of them.
 */
#include "EcoTraceSessao.h"

#include <nlohmann/json.hpp>

#include "Autenticacao.h"
#include "LogIntegracao.h"
#include "MontaJSONErro.h"
#include "RecursosAPI.h"
#include "RespostaToken.h"
#include "TraceError.h"
#include "trace/http/ServiceErrorTexts.h"

namespace trace {

namespace {

using Json = nlohmann::ordered_json;

const QString kApiEcotrace = QStringLiteral("ECOTRACE");
const QString kLoginRastreio = QStringLiteral("/Ecotrace/Autenticacao");
const QString kLoginClassificacao = QStringLiteral("/auth/get-token");

bool ehUrlCompleta(const QString& endereco) {
    return endereco.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// A path on a base address, joined by a single "/"; a full URL stands for itself. The base
// keeps its own path: a service published under "http://host:8080/api" has its resources under
// "/api" too, on both request paths, so a resource registered as "/Ecotrace/Envia" goes to
// "http://host:8080/api/Ecotrace/Envia" rather than to the server's root.
QString juntaEndereco(const QString& base, const QString& caminho) {
    if (ehUrlCompleta(caminho))
        return caminho;
    QString inicio = base;
    while (inicio.endsWith(QLatin1Char('/')))
        inicio.chop(1);
    QString resto = caminho;
    while (resto.startsWith(QLatin1Char('/')))
        resto.remove(0, 1);
    return inicio + QLatin1Char('/') + resto;
}

QByteArray utf8Json(const Json& corpo) {
    return QByteArray::fromStdString(corpo.dump());
}

HttpRequest pedidoJson(HttpMethod metodo, QString url, const Json& corpo) {
    HttpRequest pedido;
    pedido.method = metodo;
    pedido.url = std::move(url);
    pedido.body = utf8Json(corpo);
    pedido.contentType = "application/json";
    return pedido;
}

}  // namespace

// Both profiles take the same caFile, so neither initializer may move it away from the other.
EcoTraceSessao::EcoTraceSessao(QString caFile)
    : rastreio_(traceabilityProfile(caFile)), classificacao_(classificationProfile(caFile)) {}

// Deleting what recursos_ holds needs the complete TFMXRecursosAPI, which is included here.
EcoTraceSessao::~EcoTraceSessao() = default;

// Keeps the pointer without owning it, so the connection must stay alive while the session uses
// it. The resources are created here with the current idApi_, which is why that id has to be set
// first; passing the same connection again returns early and rebuilds nothing.
void EcoTraceSessao::setSQLConexao(db::Database* conexao) {
    if (conexao == conexao_)
        return;
    conexao_ = conexao;
    isDbx_ = conexao != nullptr;
    recursos_.reset();
    if (conexao)
        recursos_ = std::make_unique<TFMXRecursosAPI>(*conexao, kApiEcotrace, idApi_);
}

// The common gate to the database: without a connection it throws rather than dereferencing null,
// and conexao() and both logins go through it.
TFMXRecursosAPI& EcoTraceSessao::recursos() {
    if (!recursos_)
        throw TraceError(
            QStringLiteral("A integração de rastreabilidade não tem conexão com o banco"));
    return *recursos_;
}

db::Database& EcoTraceSessao::conexao() {
    return recursos().SQLConnection();
}

// Login to the traceability service. Besides returning the token it changes two members the next
// request reads: metodo_ becomes POST and baseAutenticacao_ takes the base address. It must
// therefore run before ExecutaRequisicao, and a GET has to be chosen after it.
QString EcoTraceSessao::AutenticacaoExceptionEcoTraceMETODO() {
    metodo_ = HttpMethod::Post;
    const TFMXAutenticacao credenciais(conexao(), codigoEmpresa_, kApiEcotrace, 0);
    HttpRequest pedido =
        pedidoJson(HttpMethod::Post, juntaEndereco(credenciais.BASEURL(), kLoginRastreio),
                   Json{{"cnpj", credenciais.CNPJ().toStdString()},
                        {"email", credenciais.EMAIL().toStdString()},
                        {"password", credenciais.SENHA().toStdString()}});
    pedido.headers = {{"Cache-Control", "no-cache"}, {"Content-Type", "application/json"}};
    baseAutenticacao_ = credenciais.BASEURL();

    const HttpOutcome resultado = rastreio_.send(pedido);
    if (!traceabilityAccepted(resultado))
        throw TraceError(traceabilityAuthenticationError(resultado));
    const QByteArray& corpo = std::get<HttpAnswer>(resultado).body;
    // An accepted answer without a body gives an empty token and is not passed to tokenDaResposta.
    if (corpo.isEmpty())
        return {};
    return tokenDaResposta(corpo);
}

// Login to the classification service, with the credentials of idApi_. It leaves metodo_ and
// baseAutenticacao_ alone, since ExecutaRequisicaoIA receives its method as an argument and reads
// the base address itself.
QString EcoTraceSessao::AutenticacaoExceptionEcoTraceMETODO_IA() {
    const TFMXAutenticacao credenciais(conexao(), codigoEmpresa_, kApiEcotrace, idApi_);
    const HttpRequest pedido =
        pedidoJson(HttpMethod::Post, juntaEndereco(credenciais.BASEURL(), kLoginClassificacao),
                   Json{{"email", credenciais.EMAIL().toStdString()},
                        {"password", credenciais.SENHA().toStdString()}});
    const HttpOutcome resultado = classificacao_.send(pedido);
    if (!classificationAccepted(resultado))
        throw TraceError(classificationAuthenticationError(resultado));
    return tokenDaResposta(std::get<HttpAnswer>(resultado).body);
}

// Returns the first token obtained in up to three logins. The failure text is cleared only at the
// start: if the first login fails and the second succeeds, it still describes the first, so
// callers must judge by the token.
QString EcoTraceSessao::AutenticacaoEcoTraceMETODO() {
    ultimaFalhaAutenticacao_.clear();
    for (int tentativa = 0; tentativa < kTentativasEcoTrace; ++tentativa) {
        try {
            return AutenticacaoExceptionEcoTraceMETODO();
        } catch (const std::exception& erro) {
            // Callers of this variant go on without a token and tell the log why.
            ultimaFalhaAutenticacao_ =
                MontaJSONErroAutenticacao(serverNotFoundOr(textoDoErro(erro)));
            GravaLogIntegracao(QStringLiteral("Não foi possível autenticar o serviço. Verifique "
                                              "as credenciais cadastradas. "),
                               ultimaFalhaAutenticacao_);
        }
    }
    return {};
}

QString EcoTraceSessao::enderecoRastreio(const QString& servico) const {
    if (ehUrlCompleta(servico))
        return servico;
    return juntaEndereco(baseAutenticacao_, servico);
}

// Returns true or throws, never false. For GET, corpo is the query string and goes into the
// address; for other methods it is the body. msgRetorno_ changes only when the answer is accepted.
bool EcoTraceSessao::ExecutaRequisicao(const QString& token, const QString& corpo) {
    HttpRequest pedido;
    pedido.method = metodo_;
    pedido.url = enderecoRastreio(servico_);
    pedido.headers = {{"Cache-Control", "no-cache"},
                      {"Content-type", "application/json"},
                      {"x-access-token", token.toUtf8()}};
    if (metodo_ == HttpMethod::Get)
        pedido.url += QLatin1Char('?') + corpo;
    else
        pedido.body = corpo.toUtf8();

    const HttpOutcome resultado = rastreio_.send(pedido);
    if (traceabilityAccepted(resultado)) {
        msgRetorno_ = QString::fromUtf8(std::get<HttpAnswer>(resultado).body);
        return true;
    }
    QString erro = traceabilityRequestError(resultado);
    // Relies on iniciaOperacao having set the operation before the request is sent.
    if (integracao_ == tiEscalaAbate)
        erro = QStringLiteral(
                   "Não foi possível fechar a Escala de Abate porque houve falha na "
                   "comunicação! Por favor, contacte o Setor de TI!\r") +
               erro;
    throw TraceError(erro);
}

// Reads the credentials again for the base address, because the IA login does not keep it. As in
// ExecutaRequisicao, a refused answer throws and leaves msgRetorno_ as it was.
bool EcoTraceSessao::ExecutaRequisicaoIA(const QString& token, HttpMethod metodo,
                                         const QString& corpoOuQuery) {
    const TFMXAutenticacao credenciais(conexao(), codigoEmpresa_, kApiEcotrace, idApi_);
    HttpRequest pedido;
    pedido.method = metodo;
    pedido.url = juntaEndereco(credenciais.BASEURL(), servico_);
    pedido.bearerToken = token;
    if (metodo == HttpMethod::Get) {
        pedido.url += QLatin1Char('?') + corpoOuQuery;
    } else {
        pedido.body = corpoOuQuery.toUtf8();
        pedido.contentType = "application/json";
    }
    const HttpOutcome resultado = classificacao_.send(pedido);
    if (!classificationAccepted(resultado))
        throw TraceError(classificationRequestError(servico_, resultado));
    msgRetorno_ = QString::fromUtf8(std::get<HttpAnswer>(resultado).body);
    return true;
}

// Writes nothing without a connection, so code reporting a missing connection can call it too.
void EcoTraceSessao::GravaLogIntegracao(const QString& envio, const QString& retorno) {
    if (!recursos_)
        return;
    const qlonglong id = recursos_->ULTIMOIDINTEGRACAO();
    // Barcode entries are identified by the texts given to setContextoCodigoBarras, others by
    // identificador_. This call takes banda before lote, the reverse of that setter.
    const OrigemLog origem =
        integracao_ == tiCodigoDeBarra
            ? origemCodigoDeBarras(id, seqCodBarras_, bandaCodBarras_, loteCodBarras_)
            : OrigemLog{id, identificador_};
    // The qualification is needed: the member of the same name hides the namespace function.
    trace::GravaLogIntegracao(recursos_->SQLConnection(), origem, envio, retorno);
}

void EcoTraceSessao::gravaProblemaDeGeracao(const QString& metodo) {
    GravaLogIntegracao(
        QStringLiteral("Problema com a geração do JSON em %1").arg(metodo),
        MontaJSONErro(QStringLiteral("Não foi possível gerar o JSON em %1.").arg(metodo)));
}

void EcoTraceSessao::iniciaOperacao(TIntegracao integracao) {
    integracao_ = integracao;
    isMsgCodigoBarras_ = false;
}

void EcoTraceSessao::setContextoCodigoBarras(QString seq, QString lote, QString banda) {
    seqCodBarras_ = std::move(seq);
    loteCodBarras_ = std::move(lote);
    bandaCodBarras_ = std::move(banda);
}

// Makes up to three attempts without a pause and logs each one. Two failures and then a success
// leave three entries and give true.
bool EcoTraceSessao::tresTentativas(TIntegracao integracao, const QString& envio,
                                    const Tentativa& tentativa, QString* ultimoErro) {
    for (int n = 0; n < kTentativasEcoTrace; ++n) {
        // The operation is in progress before its authentication, so an attempt that fails
        // there is logged as this operation's too.
        iniciaOperacao(integracao);
        // A fresh copy for each attempt, so text one attempt put in its place does not show up in
        // the log of the next.
        QString envioDaFalha = envio;
        try {
            tentativa(envioDaFalha);
            GravaLogIntegracao(envio, msgRetorno_);
            return true;
        } catch (const std::exception& erro) {
            // Every failure of an attempt, the database's included, is the attempt's: it is
            // logged and the next attempt starts at once.
            const QString texto = textoDoErro(erro);
            GravaLogIntegracao(envioDaFalha, MontaJSONErro(texto));
            // An attempt that succeeds later does not clear this text, so it has meaning only when
            // the result is false.
            if (ultimoErro)
                *ultimoErro = texto;
        }
    }
    return false;
}

// Every attempt logs in anew, so a retry does not reuse the previous token. That login also sets
// the method to POST, which makes corpo travel as the body.
bool EcoTraceSessao::enviaComTresTentativas(TIntegracao integracao, const QString& servico,
                                            const QString& corpo, QString* ultimoErro) {
    return tresTentativas(
        integracao, corpo,
        [&](QString&) {
            const QString token = AutenticacaoExceptionEcoTraceMETODO();
            servico_ = servico;
            ExecutaRequisicao(token, corpo);
        },
        ultimoErro);
}

QString EcoTraceSessao::textoDoErro(const std::exception& erro) {
    // The pointer form of dynamic_cast gives null for other exceptions, whose what() is then read
    // as UTF-8.
    if (const auto* app = dynamic_cast<const AppError*>(&erro))
        return app->message();
    return QString::fromUtf8(erro.what());
}

}  // namespace trace
