#pragma once
// The reference lists of the station's drop-downs: species, destinations, qualities,
// typifications, ages and quality occurrences.

#include <QString>
#include <QVariant>

#include "station/ReferenceList.h"

namespace db {
class Database;
}

namespace station {

// Reference lists. Each (re)opens `list` and leaves it on its first row.
// Active species for the lot: all of them when the company's ABATE_GENERO_NAO_NEGOCIADO is 1,
// else those of the lot's purchase-order items; with confirm = 1 also of that sex. By
// description.
void openSpecies(ReferenceList& list, db::Database& db, int empresa, const QVariant& lote,
                 int confirm, const QString& sexo);
void openDestinations(ReferenceList& list, db::Database& db);   // ID_TIPIFICACAO_GADO
void openQualities(ReferenceList& list, db::Database& db);      // ID_QUALIDADE_CARCACA
void openTypifications(ReferenceList& list, db::Database& db);  // ID_TIPIFICACAO_CARCACA
// Age bands of the species' gender (GENERO_IDADE); all bands when the gender has none.
void openAges(ReferenceList& list, db::Database& db, const QVariant& especie);  // ID_IDADE
void openOccurrences(ReferenceList& list, db::Database& db);  // ID_OCORRENCIA_QUALIDADE, CODIGO

}  // namespace station
