#pragma once
// The carcass weighing behind a classification: the weighing the record already holds, else the
// oldest weighing of the lot that no record has claimed yet (checked against this kind of
// station and the half being classified), and,
// once the classification is written, the classification copied back into that weighing with
// the weight class of its total weight and the slaughter nomenclature of controlled breeds.

#include <QString>
#include <QVariant>
#include <optional>

#include "session/Band.h"

namespace db {
class Database;
class EditableRecord;
}  // namespace db

namespace station {

struct WeighingLinkInput {
    QVariant lote;               // the record's ID_LOTE_ABATE
    QVariant pesagemDoRegistro;  // the record's own ID_CARCACA_PESAGEM, null or 0 for none
    Band banda;                  // the half being classified, or the whole carcass
    int empresa = 0;
    QString estacao;  // this workstation's name
    int utilizaEndClassFinal = 0;
    int modoClassificacaoFinal = 0;
};

struct WeighingLinkResult {
    // Empty when the link may go on; else the message that refuses the save (shown
    // auto-closing, the record closed, the post stopped).
    QString refusal;
    QVariant idCarcacaPesagem;      // null when no weighing was found
    qlonglong classeCandidata = 0;  // the weighing's own weight class
    // The storage address taken from the weighing, when the station does not choose it.
    std::optional<QVariant> endereco;
};

WeighingLinkResult linkWeighing(db::Database& db, const WeighingLinkInput& input);

// The link, with the weighing claimed for the record idRegistro for the rest of the save's
// transaction. A free weighing that another station's save claims first is passed over for the
// lot's next free one; the refusal says so only when none is left, or when the weighing the
// record already holds is held by another record too.
WeighingLinkResult linkAndClaimWeighing(db::Database& db, const WeighingLinkInput& input,
                                        const QVariant& idRegistro);

// Copies the record's classification into its weighing (ID_CARCACA_PESAGEM not 0), derives the
// weight class from the total weight and, for a breed under classification control, writes the
// record's ID_NOMENCLATURA_ABATE. classeCandidata comes from the link and is replaced by the
// derived class when that is greater than 0. codigoAlmoxarifado: of the address list's current
// row, 0 when none.
void updateWeighing(db::Database& db, db::EditableRecord& record, Band banda, int empresa,
                    qlonglong codigoAlmoxarifado, qlonglong& classeCandidata);

bool RacaControlaClassificacao(db::Database& db, const QVariant& idRaca);

}  // namespace station
