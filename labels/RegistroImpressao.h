#pragma once
// Marks on the slaughter records of a carcass that its labels were printed, or printed again.

#include <QDate>
#include <QString>

namespace db {
class Database;
}

namespace labels {

// Marks every record of the day and company whose badge shares the first four characters
// with cracha (both halves). segundaVia non-zero records a second copy with user and time; a
// carcass never printed before gets the first-print marks in the same update. Runs in the
// connection's current transaction mode; throws db::DbError.
void registrarImpressao(db::Database& db, const QString& cracha, int segundaVia,
                        const QDate& dataAbate, int empresa);

}  // namespace labels
