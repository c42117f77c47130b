#pragma once
// The carcass barcode the traceability service hands out: the request's query string and the
// texts that name its record in the log, built from the request body, and the answer stored in
// ZELTA_PEC.CARCACA_PESAGEM_ECOTRACE for the weighing it belongs to.

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

namespace trace {

struct PedidoCodigoBarras {
    // "in_dt_abate=2026-03-02&in_nr_sequencial=15&in_nr_lote_abate=1001&in_nr_lado=1": each
    // member's text as the body holds it, unencoded, a null member as "null".
    QString query;
    QString seqCodBarras;    // "Sequência: 15"
    QString loteCodBarras;   // " Lote: 1001"
    QString bandaCodBarras;  // " Banda: 1"
};

// From a body built with MapaCodigoBarras. Throws TraceError when it is not a JSON object.
PedidoCodigoBarras pedidoCodigoBarras(const QString& corpo);

// One row of ZELTA_PEC.CARCACA_PESAGEM_ECOTRACE.
struct CarcacaPesagemEcotrace {
    QVariant idCarcacaPesagem;
    QVariant codigoBarra;
    QVariant dataAbate;  // text dd/mm/yyyy
    QVariant sequencial;
    QVariant numeroLoteAbate;
    QVariant tipoSelo;
    QVariant pesoVivo;
    QVariant pesoCarcaca;  // 0 when the answer has none
    QVariant pesoPagadoria;
    QVariant numeroLado;
};

// The service's answer: its member "msg" holds the carcass as a JSON object written as text
// ("dt_abate" as "2026-03-02T00:00:00"). A member the carcass lacks is null, except the carcass
// weight, which is then 0. Throws TraceError when "msg" holds no object.
CarcacaPesagemEcotrace leRespostaCodigoBarras(const QVariant& idCarcacaPesagem,
                                              const QString& resposta);

// Inserts the row; its own key comes from the table. Throws db::DbError.
void gravaCodigoBarras(db::Database& conexao, const CarcacaPesagemEcotrace& carcaca);

}  // namespace trace
