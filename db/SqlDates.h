#pragma once
// How the substitutes keep dates: text "YYYY-MM-DD HH:MM:SS". The one place that knows it.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

inline constexpr const char* kStoredDateFormat = "yyyy-MM-dd HH:mm:ss";

// QDate/QDateTime become stored text; any other value is returned unchanged.
QVariant dateToBindable(const QVariant& value);
bool looksLikeStoredDate(const QString& text);
QDateTime storedTextToDateTime(const QString& text);
// The same fields without a time zone (held as UTC), for formatting them: a local time asks the
// C library for the zone on every value, which costs more than formatting a grid's column.
QDateTime storedTextToWallClock(const QString& text);
QString dateTimeToStoredText(const QDateTime& value);

}  // namespace db
