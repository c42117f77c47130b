#pragma once
// The traceability service client. A caller creates one for a single call:
//
//   trace::TFMXEcoTrace eco;                       // CA file from the installation settings
//   eco.setCodigoEmpresaAutenticacao(empresa);
//   eco.setIdApiIntegracao(idApiIa);               // IA calls only, and before the connection
//   eco.setSQLConexao(&conexao);
//   eco.setIdentificador(registro);
//   eco.EnviaClassificaoAbateEcotraceMETODO(&metades, linhaAtual);
//
// Operations return whether the service accepted the record and never show anything: every
// attempt, delivered or not, is an entry of the integration log (ZELTA_MAT.INTEGRACAO_LOG). The
// service's own verdict in an accepted answer ("success": false) is the log's to record; the
// result follows the transport alone. They raise only when their operation has no address
// registered (RecursoNaoCadastrado), before anything is sent, and where noted below.
//
// A dataset is the rows a query gave (db::ResultRows) and the row the caller stands on; a null
// dataset is none.

#include <QDateTime>
#include <cstddef>

#include "EcoTraceSessao.h"

namespace db {
struct ResultRows;
}

namespace trace {

class TFMXEcoTrace final : public EcoTraceSessao {
  public:
    // Trusts, for https, the CA file of the installation settings besides the system's store.
    TFMXEcoTrace();
    explicit TFMXEcoTrace(QString caFile);

    // The classification of each carcass half from linhaAtual to the end, each with its own
    // three attempts. True when at least one was delivered; false without a dataset.
    bool EnviaClassificaoAbateEcotraceMETODO(const db::ResultRows* metades,
                                             std::size_t linhaAtual = 0);
    // The rescue weight of the row linhaAtual.
    bool AtualizaPesoResgateEcotraceMETODO(const db::ResultRows* pesos, std::size_t linhaAtual);
    // The automatic grading's record of a carcass half, by slaughter day, sequence and side,
    // sent as they are (unencoded) in the query string. True with resposta := the service's
    // answer; otherwise resposta is empty.
    bool ConsultaSequencialMETODO_IA(const QDateTime& dataAbate, const QString& sequencia, int lado,
                                     QString& resposta);

    // The slaughter schedule, every row from the first, each with all the producer invoices.
    bool EscalaAbateEcotraceMETODO(const db::ResultRows* escala, const db::ResultRows* notas);
    // A slaughter lot with its supplier invoices (row linhaAtual). Throws TraceError with the
    // last attempt's error when all three fail; a lookup or body that fails before them is
    // logged and gives false instead.
    bool EnviaCorrelacionamentoAbateEcotraceMETODO(const db::ResultRows* lote,
                                                   std::size_t linhaAtual);
    // A barcode for each carcass half from the first row, requested with GET and stored in
    // ZELTA_PEC.CARCACA_PESAGEM_ECOTRACE under the row's ID_CARCACA_PESAGEM. True when at least
    // one arrived.
    bool SolicitaCodigoBarrasEcotraceMETODO(const db::ResultRows* metades);
    // Cancels the weight of the dataset's last row, wherever the caller stands.
    bool CancelaPesoEcotraceMETODO(const db::ResultRows* pesos);
    // Cancels the dead weight: one request with an empty body, not logged when it succeeds.
    // Throws TraceError when that request fails; without a token it logs why and sends nothing.
    // Always true otherwise.
    bool CancelaPesoMortoEcotraceMETODO();
    // The corrected weight of the row linhaAtual.
    bool AtualizaPesoEcotraceMETODO(const db::ResultRows* pesos, std::size_t linhaAtual);
};

}  // namespace trace
