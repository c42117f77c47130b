#pragma once
// One call's conversation with the traceability service: the settings its caller gives, the
// operation in progress, and the client's two request paths, each with its own authentication:
//   - the traceability API: a token from "/Ecotrace/Autenticacao" sent as "x-access-token",
//     one second to connect and one to read;
//   - the automatic-classification ("IA") API: a token from "/auth/get-token" sent as a bearer
//     token, with the longer time-outs of that path.
// TFMXEcoTrace builds its operations on it. Every attempt authenticates afresh and no token is
// kept from one attempt or call to the next: a client object serves one call and is freed.
//
// The password and the tokens are the plant's secrets. They go into the requests and nowhere
// else: not into the integration log, an error's text or MSGRetorno.

#include <QString>
#include <exception>
#include <functional>
#include <memory>

#include "trace/http/HttpExchange.h"
#include "trace/http/HttpTransport.h"

namespace db {
class Database;
}

namespace trace {

class TFMXRecursosAPI;

// The operation in progress: the log reads it to name the record an entry is about, and the
// request reads it for the slaughter schedule's own failure text.
enum TIntegracao {
    tiCorrelacionamento,
    tiClassificacaoAbate,
    tiCodigoDeBarra,
    tiPesoResgate,
    tiEscalaAbate,
    tiCancelaPeso,
    tiCancelaPesoMorto,
    tiAtualizaPeso,
    tiConsultaSequencialIA,
};

// Attempts each operation makes before it gives a record up.
inline constexpr int kTentativasEcoTrace = 3;

class EcoTraceSessao {
  public:
    // caFile: the plant's own CA certificate for https, trusted besides the system's store
    // (empty when the plant has none).
    explicit EcoTraceSessao(QString caFile);
    ~EcoTraceSessao();
    EcoTraceSessao(const EcoTraceSessao&) = delete;
    EcoTraceSessao& operator=(const EcoTraceSessao&) = delete;

    // Settings, in this order: the operations' addresses are looked up for the API id that
    // IdApiIntegracao holds when the connection is set, for the connection's whole use, so the
    // id (which only the IA calls need; 0 is the API named ECOTRACE) must come before it.
    int CodigoEmpresaAutenticacao() const { return codigoEmpresa_; }
    void setCodigoEmpresaAutenticacao(int codigo) { codigoEmpresa_ = codigo; }
    int IdApiIntegracao() const { return idApi_; }
    void setIdApiIntegracao(int id) { idApi_ = id; }
    // The connection for credentials, addresses, log and stored answers; the caller keeps it.
    db::Database* SQLConexao() const { return conexao_; }
    void setSQLConexao(db::Database* conexao);
    bool IsDBX() const { return isDbx_; }
    // The record being sent, named in every log entry; set before each operation.
    const QString& Identificador() const { return identificador_; }
    void setIdentificador(QString identificador) { identificador_ = std::move(identificador); }

    // The body of the last request the service accepted.
    const QString& MSGRetorno() const { return msgRetorno_; }
    TIntegracao FIntegracao() const { return integracao_; }
    // True while a barcode request runs.
    bool FisMSGCodigoBarras() const { return isMsgCodigoBarras_; }
    // The barcode request's record ("Sequência: 15", " Lote: 1001", " Banda: 1").
    const QString& SeqCodBarras() const { return seqCodBarras_; }
    const QString& LoteCodBarras() const { return loteCodBarras_; }
    const QString& BandaCodBarras() const { return bandaCodBarras_; }

    // The traceability token for the company's CNPJ and the credentials of the API named
    // ECOTRACE (whatever IdApiIntegracao holds); empty when the service answers with no body.
    // Throws TraceError with the operator's text, or db::DbError when the credentials cannot be
    // read. Leaves the request method at POST.
    QString AutenticacaoExceptionEcoTraceMETODO();
    // The IA token for the credentials of IdApiIntegracao. Throws as above.
    QString AutenticacaoExceptionEcoTraceMETODO_IA();
    // The traceability token, up to three tries, each failure logged; empty when none
    // succeeded. Never throws.
    QString AutenticacaoEcoTraceMETODO();

  protected:
    // The method of the next traceability request: GET sends the body as the query string.
    HttpMethod MetodoRequisicao() const { return metodo_; }
    void setMetodoRequisicao(HttpMethod metodo) { metodo_ = metodo; }
    // The operation's address: a full URL, or a path on the base URL the last traceability
    // authentication went to, its own path included (IA: on the IA credentials' URL).
    const QString& FServico() const { return servico_; }
    void setFServico(QString servico) { servico_ = std::move(servico); }

    // One traceability request of body with token, by MetodoRequisicao(). True with
    // MSGRetorno := the answer when the service accepts it; otherwise throws TraceError.
    bool ExecutaRequisicao(const QString& token, const QString& corpo);
    // One IA request to FServico: POST and PUT send corpoOuQuery as the body, GET as the query
    // string. True with MSGRetorno := the answer on status 200; otherwise throws TraceError.
    bool ExecutaRequisicaoIA(const QString& token, HttpMethod metodo, const QString& corpoOuQuery);

    // The resource lookup of the connection; throws TraceError when no connection was set.
    TFMXRecursosAPI& recursos();
    db::Database& conexao();

    // One integration log entry for the last resource looked up, naming Identificador (or the
    // barcode request's record). Never throws.
    void GravaLogIntegracao(const QString& envio, const QString& retorno);
    // The entry of a body that could not be built.
    void gravaProblemaDeGeracao(const QString& metodo);

    // What a failure of an attempt is logged with as its request text; the attempt may change
    // it once it holds the service's answer.
    using Tentativa = std::function<void(QString& envioDaFalha)>;
    // Up to three attempts of tentativa as operation integracao. An attempt that returns is
    // logged with envio and MSGRetorno and ends the series (true); one that throws is logged
    // with its request text and MontaJSONErro of the error, and the next begins at once. The
    // text of the last error goes to ultimoErro.
    bool tresTentativas(TIntegracao integracao, const QString& envio, const Tentativa& tentativa,
                        QString* ultimoErro = nullptr);
    // The usual attempt: authenticate, send corpo to servico with ExecutaRequisicao.
    bool enviaComTresTentativas(TIntegracao integracao, const QString& servico,
                                const QString& corpo, QString* ultimoErro = nullptr);

    // Begins an attempt of an operation: it is the operation in progress, not a barcode one.
    void iniciaOperacao(TIntegracao integracao);
    void setFisMSGCodigoBarras(bool ligado) { isMsgCodigoBarras_ = ligado; }
    void setContextoCodigoBarras(QString seq, QString lote, QString banda);
    // The failure AutenticacaoEcoTraceMETODO logged last, as it logged it.
    const QString& ultimaFalhaAutenticacao() const { return ultimaFalhaAutenticacao_; }

    // The text of an error as the log and the operator read it.
    static QString textoDoErro(const std::exception& erro);

  private:
    QString enderecoRastreio(const QString& servico) const;

    HttpTransport rastreio_;
    HttpTransport classificacao_;
    int codigoEmpresa_ = 0;
    int idApi_ = 0;
    db::Database* conexao_ = nullptr;
    bool isDbx_ = false;
    std::unique_ptr<TFMXRecursosAPI> recursos_;
    QString identificador_;
    QString msgRetorno_;
    TIntegracao integracao_ = tiCorrelacionamento;
    bool isMsgCodigoBarras_ = false;
    QString seqCodBarras_;
    QString loteCodBarras_;
    QString bandaCodBarras_;
    HttpMethod metodo_ = HttpMethod::Post;
    QString servico_;
    // The base URL of the last traceability authentication: where a bare path goes.
    QString baseAutenticacao_;
    QString ultimaFalhaAutenticacao_;
};

}  // namespace trace
