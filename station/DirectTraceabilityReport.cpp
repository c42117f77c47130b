#include "station/DirectTraceabilityReport.h"

#include <algorithm>

#include "db/ResultRows.h"
#include "station/StationContext.h"
#include "station/TraceabilityQueries.h"
#include "station/TraceabilitySends.h"
#include "trace/EcoTrace.h"

namespace station {

void DirectTraceabilityReport::afterCommit(const SavedClassification& saved) {
    if (!integration_.configured(ctx_.db))
        return;
    sendClassification(saved);
    sendRescueWeight(saved);
}

std::unique_ptr<trace::TFMXEcoTrace> DirectTraceabilityReport::client() const {
    // The stored URL's port is not read apart here: the client sends to the URL as it is, so
    // an address without a port goes to its scheme's own (80, 443) instead of failing every
    // save on a port that is not a number.
    auto eco = std::make_unique<trace::TFMXEcoTrace>();
    eco->setCodigoEmpresaAutenticacao(ctx_.empresa);
    eco->setSQLConexao(&ctx_.db);
    return eco;
}

void DirectTraceabilityReport::sendClassification(const SavedClassification& saved) {
    const std::unique_ptr<trace::TFMXEcoTrace> eco = client();
    for (const int banda : reportedBands(saved.banda)) {
        const db::ResultRows metade =
            classificationToSend(ctx_.db, saved.lote, saved.registro, saved.terminalDif, banda);
        eco->setIdentificador(classificationIdentifier(metade));
        // Whether it was delivered is the integration log's to show.
        eco->EnviaClassificaoAbateEcotraceMETODO(&metade);
    }
}

void DirectTraceabilityReport::sendRescueWeight(const SavedClassification& saved) {
    if (!updatesRescueWeight(ctx_.parametros, saved.terminalDif))
        return;
    const db::ResultRows pesos =
        rescueWeightToSend(ctx_.db, saved.registro, saved.lote, saved.banda);
    const std::unique_ptr<trace::TFMXEcoTrace> eco = client();
    eco->setIdentificador(rescueWeightIdentifier(pesos));
    // One request per band row (see reportedBands), each logged on its own. Without rows the
    // client is still asked once: it logs that it had nothing to build a body from, which tells
    // the plant what the service never got.
    const std::size_t linhas = std::max<std::size_t>(pesos.rows.size(), 1);
    for (std::size_t linha = 0; linha < linhas; ++linha)
        eco->AtualizaPesoResgateEcotraceMETODO(&pesos, linha);
}

}  // namespace station
