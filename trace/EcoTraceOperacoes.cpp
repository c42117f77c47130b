// The operations of the traceability client that no station calls yet: the slaughter schedule,
// the lot correlation, the barcode request and the three weight corrections.
#include "CodigoBarrasEcotrace.h"
#include "DadosParaJSON.h"
#include "EcoTrace.h"
#include "MapeamentoDadosParaJSON.h"
#include "MontaJSONErro.h"
#include "RecursosAPI.h"
#include "ReplaceHexToString.h"
#include "TraceError.h"
#include "db/ResultRows.h"

namespace trace {

namespace {

// The value of the first column whose name matches without regard to letter case. A missing
// column, or a row shorter than the column list, gives a null QVariant; linha must be an existing
// row.
QVariant valorDaColuna(const db::ResultRows& dados, std::size_t linha, const QString& coluna) {
    for (qsizetype i = 0; i < dados.columns.size(); ++i)
        if (dados.columns.at(i).compare(coluna, Qt::CaseInsensitive) == 0)
            return dados.rows.at(linha).value(i);
    return {};
}

}  // namespace

// Joins all rows into one JSON array and sends it as a single body, so the three attempts are for
// the whole schedule and not for each row. Two rows give "[{...},{...}]", each object ending with
// the same "notas_fiscais" list, which is "[]" when notas is null.
bool TFMXEcoTrace::EscalaAbateEcotraceMETODO(const db::ResultRows* escala,
                                             const db::ResultRows* notas) {
    const QString servico = recursos().EscalaAbate();
    // Every schedule row carries all the producer's invoices.
    const QString notasFiscais =
        notas ? DataSetParaJSONArray(*notas, MapaNotaFiscal()) : QStringLiteral("[]");
    QString texto;
    const bool leuLinha = escala && !escala->rows.empty();
    if (escala) {
        for (std::size_t linha = 0; linha < escala->rows.size(); ++linha) {
            if (!texto.isEmpty())
                texto += QLatin1Char(',');
            texto += DataSetParaJSON(*escala, linha, MapaEscalaAbate(), notasFiscais);
        }
    }
    texto = texto.trimmed();
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    // The brackets are added only when a row was read. An empty or null schedule therefore leaves
    // the text empty and ends in the log entry below instead of sending "[]".
    if (leuLinha)
        texto = QLatin1Char('[') + ReplaceHexToString(texto) + QLatin1Char(']');
    if (texto.isEmpty()) {
        gravaProblemaDeGeracao(QStringLiteral("EscalaAbateEcotraceMETODO"));
        return false;
    }
    return enviaComTresTentativas(tiEscalaAbate, servico, texto);
}

// Failures come back in two ways: what goes wrong before sending is logged and gives false, while
// three failed attempts raise the last error. Callers need to handle both.
bool TFMXEcoTrace::EnviaCorrelacionamentoAbateEcotraceMETODO(const db::ResultRows* lote,
                                                             std::size_t linhaAtual) {
    const QString problema =
        QStringLiteral("Problema com a geração do JSON em EnviaCorrelacionamentoAbateMETODO");
    // This operation's answers to its log have always carried "success" as a text.
    const auto falha = [](const QString& mensagem) {
        return QStringLiteral("{\"msg\":\"%1\",\"success\":\"false\"}").arg(mensagem);
    };
    QString servico;
    QString corpo;
    // The address lookup is inside the try, so here an unregistered address also ends as false.
    // Without a connection recursos() throws as well, and GravaLogIntegracao then returns without
    // writing an entry.
    try {
        servico = recursos().EnviaCorrelacionamentoAbate();
        setMetodoRequisicao(HttpMethod::Post);
        if (lote)
            corpo = DataSetParaJSON(*lote, linhaAtual, MapaCorrelacionamento());
    } catch (const std::exception& erro) {
        // The caller of the correlation learns of these from the log, not from an error.
        GravaLogIntegracao(problema, falha(textoDoErro(erro)));
        return false;
    }
    if (corpo.isEmpty()) {
        GravaLogIntegracao(problema, falha(QStringLiteral("Não foi possível gerar o JSON em "
                                                          "EnviaCorrelacionamentoAbateMETODO.")));
        return false;
    }
    QString ultimoErro;
    // tresTentativas overwrites ultimoErro at each failure, so after three it holds the text of
    // the third.
    if (!enviaComTresTentativas(tiCorrelacionamento, servico, corpo, &ultimoErro))
        throw TraceError(ultimoErro);
    return true;
}

// Handles each half on its own: body, query string, request, then storage of the answer. A half
// whose three attempts fail is passed over and the next one is tried, whereas an error outside the
// attempts ends the loop.
bool TFMXEcoTrace::SolicitaCodigoBarrasEcotraceMETODO(const db::ResultRows* metades) {
    const QString servico = recursos().SolicitaCodigoBarras();
    if (!metades)
        return false;
    bool recebido = false;
    for (std::size_t linha = 0; linha < metades->rows.size(); ++linha) {
        try {
            const QString corpo = DataSetParaJSON(*metades, linha, MapaCodigoBarras());
            if (corpo.isEmpty()) {
                GravaLogIntegracao(
                    QStringLiteral("Problema com a geração do JSON em SolicitaCodigoBarrasMETODO"),
                    MontaJSONErro(QStringLiteral(
                        "Não foi possível gerar o JSON em SolicitaCodigoBarrasMETODO.")));
                continue;
            }
            const PedidoCodigoBarras pedido = pedidoCodigoBarras(corpo);
            const QVariant idCarcacaPesagem =
                valorDaColuna(*metades, linha, QStringLiteral("ID_CARCACA_PESAGEM"));
            // The log names the half by these from the first attempt on.
            setContextoCodigoBarras(pedido.seqCodBarras, pedido.loteCodBarras,
                                    pedido.bandaCodBarras);
            // The query is what a successful attempt logs as sent. Storing is part of the attempt,
            // so an answer that cannot be read or inserted counts as a failure and the barcode is
            // requested again, up to three times in all.
            const bool ok = tresTentativas(tiCodigoDeBarra, pedido.query, [&](QString& envio) {
                const QString token = AutenticacaoExceptionEcoTraceMETODO();
                // The authentication leaves the method at POST.
                setMetodoRequisicao(HttpMethod::Get);
                setFisMSGCodigoBarras(true);
                setFServico(servico);
                // With the method at GET, ExecutaRequisicao appends this text to the address after
                // a "?" instead of sending it as a body.
                ExecutaRequisicao(token, pedido.query);
                // Should storing fail, the log keeps the answer that could not be stored.
                envio = MSGRetorno();
                gravaCodigoBarras(conexao(), leRespostaCodigoBarras(idCarcacaPesagem, envio));
            });
            recebido = recebido || ok;
        } catch (const std::exception& erro) {
            GravaLogIntegracao(QStringLiteral("Ocorreu uma exceção na rotina de "
                                              "\"SolicitaCodigoBarrasEcotraceMETODO\". "),
                               MontaJSONErro(textoDoErro(erro)));
            // Stops at the first error that escapes the attempts, such as a body that
            // pedidoCodigoBarras rejects. Later halves are not requested, but the result still
            // tells of barcodes already received.
            break;
        }
    }
    return recebido;
}

bool TFMXEcoTrace::CancelaPesoEcotraceMETODO(const db::ResultRows* pesos) {
    const QString servico = recursos().CancelaPeso();
    setMetodoRequisicao(HttpMethod::Post);
    // The emptiness test comes first because size() - 1 has no valid value for zero rows. With
    // three rows, row 2 is the one cancelled.
    const QString corpo = pesos && !pesos->rows.empty()
                              ? DataSetParaJSON(*pesos, pesos->rows.size() - 1, MapaCancelaPeso())
                              : QString();
    if (corpo.isEmpty()) {
        gravaProblemaDeGeracao(QStringLiteral("CancelaPesoMETODO"));
        return false;
    }
    return enviaComTresTentativas(tiCancelaPeso, servico, corpo);
}

// Uses the login that logs its failures instead of throwing, and sends outside tresTentativas. The
// login is thus tried up to three times but the cancellation itself only once.
bool TFMXEcoTrace::CancelaPesoMortoEcotraceMETODO() {
    const QString servico = recursos().CancelaPesoMorto();
    setMetodoRequisicao(HttpMethod::Post);
    const QString token = AutenticacaoEcoTraceMETODO();
    // The token is empty after three failed logins, and also when an accepted login answer has no
    // body.
    if (token.isEmpty()) {
        GravaLogIntegracao(QStringLiteral("Problema com a geração do Token"),
                           ultimaFalhaAutenticacao());
        return true;
    }
    // ExecutaRequisicao words its errors by the current operation. Without this call, a session
    // that last sent a schedule would put the schedule's text before a failure of this request.
    iniciaOperacao(tiCancelaPesoMorto);
    setFServico(servico);
    // No try surrounds this call, so its TraceError goes straight to the caller.
    ExecutaRequisicao(token, QString());
    return true;
}

// Sends one row only. A null dataset and a linhaAtual past the end both give an empty body, which
// is logged and not sent.
bool TFMXEcoTrace::AtualizaPesoEcotraceMETODO(const db::ResultRows* pesos, std::size_t linhaAtual) {
    const QString servico = recursos().AtualizaPeso();
    const QString corpo =
        pesos ? DataSetParaJSON(*pesos, linhaAtual, MapaAtualizaPeso()) : QString();
    if (corpo.isEmpty()) {
        gravaProblemaDeGeracao(QStringLiteral("AtualizaPesoMETODO"));
        return false;
    }
    return enviaComTresTentativas(tiAtualizaPeso, servico, corpo);
}

}  // namespace trace
