#pragma once
// The carcass the operator has in hand: its slaughter record, the band read from its badge,
// the badge, the pending quality occurrences. Identification fills it, the commands and the
// save work on it; the station's collaborators share this one value by reference.

#include <QString>
#include <QVariant>

#include "db/EditableRecord.h"
#include "session/Band.h"
#include "station/OccurrenceList.h"

struct CarcassInHand {
    db::EditableRecord registro{QStringLiteral("ZELTA_PEC.REGISTRO_ABATE")};
    bool carregado = false;                    // a badge found its record
    bool emEdicao = false;                     // the record waits for its save
    station::Band banda{station::Band::Both};  // the half read from the badge, or both
    QString cracha;                            // the badge of the carcass classified last
    QString sequencia;  // the sequence the traceability service is asked about
    QVariant endereco;  // the storage address the save gives the half
    OccurrenceList ocorrencias;

    // No record waits for its save any longer.
    void release() {
        carregado = false;
        emEdicao = false;
    }
};
