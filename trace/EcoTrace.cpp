/*
 * Sends carcass classifications and rescue weights to the traceability service and queries the
 * automatic grading for one carcass half. Each operation fetches its address through recursos()
 * first, then builds JSON or a query string, and leaves login, sending, retries and log entries to
 * the base class. The two sending operations share enviaComTresTentativas, while the query hands
 * tresTentativas its own attempt because it needs the IA login and request.
 */
#include "EcoTrace.h"

#include "DadosParaJSON.h"
#include "MapeamentoDadosParaJSON.h"
#include "RecursosAPI.h"
#include "db/ResultRows.h"
#include "session/InstallationSettings.h"

namespace trace {

TFMXEcoTrace::TFMXEcoTrace() : TFMXEcoTrace(installationTraceCaFile()) {}

TFMXEcoTrace::TFMXEcoTrace(QString caFile) : EcoTraceSessao(std::move(caFile)) {}

bool TFMXEcoTrace::EnviaClassificaoAbateEcotraceMETODO(const db::ResultRows* metades,
                                                       std::size_t linhaAtual) {
    const QString servico = recursos().EnviaClassificacaoAbate();
    setMetodoRequisicao(HttpMethod::Post);
    if (!metades)
        return false;
    bool entregue = false;
    for (std::size_t linha = linhaAtual; linha < metades->rows.size(); ++linha) {
        const QString corpo = DataSetParaJSON(*metades, linha, MapaClassificacaoAbate());
        if (corpo.isEmpty() || corpo == QLatin1String("[]")) {
            gravaProblemaDeGeracao(QStringLiteral("EnviaClassificacaoAbateMETODO"));
            continue;
        }
        // A half that fails its three attempts does not stop the rest, and a later failure does
        // not undo an earlier delivery.
        if (enviaComTresTentativas(tiClassificacaoAbate, servico, corpo))
            entregue = true;
    }
    return entregue;
}

bool TFMXEcoTrace::AtualizaPesoResgateEcotraceMETODO(const db::ResultRows* pesos,
                                                     std::size_t linhaAtual) {
    const QString servico = recursos().AtualizaPesoResgate();
    // A linhaAtual past the last row gives an empty body just as a null dataset does.
    const QString corpo =
        pesos ? DataSetParaJSON(*pesos, linhaAtual, MapaAtualizaPesoResgate()) : QString();
    if (corpo.isEmpty()) {
        gravaProblemaDeGeracao(QStringLiteral("AtualizaPesoResgateMETODO"));
        return false;
    }
    return enviaComTresTentativas(tiPesoResgate, servico, corpo);
}

bool TFMXEcoTrace::ConsultaSequencialMETODO_IA(const QDateTime& dataAbate, const QString& sequencia,
                                               int lado, QString& resposta) {
    const QString servico = recursos().ConsultaSequencialIA();
    resposta.clear();
    // The service reads its parameters as they come; it has never been sent them encoded.
    // One arg() for all three, so that a "%2" in the sequence stays text.
    const QString query = QStringLiteral("sequenceNr=%1&sideNr=%2&slaughterDt=%3")
                              .arg(sequencia, QString::number(lado),
                                   dataAbate.toString(QStringLiteral("yyyy-MM-dd")));
    // Sequence 15, side 1 and 2 March 2026 give "sequenceNr=15&sideNr=1&slaughterDt=2026-03-02".
    // The answer is copied only once ExecutaRequisicaoIA returns, as it throws on failure.
    return tresTentativas(tiConsultaSequencialIA, query, [&](QString&) {
        const QString token = AutenticacaoExceptionEcoTraceMETODO_IA();
        setFServico(servico);
        ExecutaRequisicaoIA(token, HttpMethod::Get, query);
        resposta = MSGRetorno();
    });
}

}  // namespace trace
