#pragma once
// The badge typed for a second copy: the first four characters are the badge number, 5-12
// the label's date (ddmmyyyy) and 13 the half. Also the statement that finds the classified
// carcass of the day the key names.

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

namespace secondcopy {

// Badge number sent to the lookup: the first four characters of the trimmed text.
QString badgeKey(const QString& badge);
// The label date rebuilt as "dd/mm/yyyy" from characters 5-12, as the operator reads it.
QString labelDateText(const QString& badge);
// That date parsed; invalid when the characters do not form a date.
QDate labelDate(const QString& badge);
// Character 13, empty when the badge is shorter.
QString badgeHalf(const QString& badge);

// CRACHA of the first classified record of that day and company whose badge starts with key;
// null when there is none.
QVariant findClassifiedBadge(db::Database& db, const QString& key, const QDate& dataAbate,
                             int empresa);

// Badge text as printed: digits and the half letters only, typed in either case. Upper-cases
// input and tells whether it may stand.
bool acceptBadgeInput(QString& input);

}  // namespace secondcopy
