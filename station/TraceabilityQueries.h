#pragma once
// What the station reads for the traceability service: whether the plant has the service at
// all, and the rows its two sends after a save are built from (the classification of a half and
// the weights of a carcass weighed again at final inspection). The result columns carry the
// names the service's JSON mapping looks up; the database reports them in its own case (upper
// on Oracle, lower on PostgreSQL, as written on SQLite), which that mapping ignores.

#include <QVariant>
#include <optional>

#include "db/ResultRows.h"
#include "session/Band.h"

namespace db {
class Database;
}

namespace station {

// Whether the plant has the traceability service configured: a ZELTA_MAT.INTEGRACAO_API row
// named ECOTRACE. The answer is read once, when the station is shown, and kept until it closes:
// a plant does not switch the service on or off in the middle of a shift, and asking for it
// after every save would cost a round trip per carcass.
class TraceabilityIntegration final {
  public:
    // Reads the answer now (the station is shown).
    void open(db::Database& db);
    // Forgets it (the station closes).
    void close() { configured_.reset(); }
    bool isOpen() const { return configured_.has_value(); }
    // The answer, read first when it was closed (a save after the station was closed and shown
    // again without its start-up).
    bool configured(db::Database& db);

  private:
    std::optional<bool> configured_;
};

// One band of a carcass as the service is told its classification: a row for band 1 (half A)
// or 2 (half B) of record `registro` of lot `lote`, with the columns id_acabamento,
// id_conformacao, id_contusao, data_abate, id_destino_abate, id_destino_mercado,
// st_genero_animal, st_forn_cpf_cnpj, id_escala_abate, id_empresa_abate, st_forn_ie,
// id_status_integracao, nr_banda, id_maturidade, nr_lote_abate, id_raca, nr_sequencial,
// nr_sequencial_final, st_sisbov, st_chip, id_registro_abate, id_lote_abate, in_dif, peso and
// cod_barra_ind. On a final-inspection (DIF) terminal the weight is -1 (weighed again later),
// elsewhere the half's weight at the scale (null without a weighing).
//
// No row when the record is not classified (half A or the whole carcass), or when anything the
// service needs to place the animal is missing: the species, the lot's pens (they give the lot's
// head count), the purchase order's rural property or its supplier.
db::ResultRows classificationToSend(db::Database& db, const QVariant& lote,
                                    const QVariant& registro, bool terminalDif, int banda);

// The weights of record `registro` of lot `lote` as the rescue-weight update sends them after a
// save of `half`: one row per band the save reports (reportedBands), band 1 first, with the
// columns SEQUENCIA, NUMERO_LOTE, CARCACA (the band), DATA_ABATE, PESO (the half's weight at the
// scale, null without a weighing), ID_REGISTRO_ABATE and ID_LOTE_ECOTRACE; each row is one
// request. Whether the record is classified does not matter here. No rows without species, pens
// or supplier, as for the classification.
db::ResultRows rescueWeightToSend(db::Database& db, const QVariant& registro, const QVariant& lote,
                                  Band half);

}  // namespace station
