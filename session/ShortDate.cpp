/*
 * Converts dates to text and back with one shared format, ignoring surrounding blanks on reading.
 */
#include "ShortDate.h"

QString DateToStr(const QDate& date) {
    return date.toString(QLatin1String(kShortDateFormat));
}

QDate StrToDate(const QString& text) {
    return QDate::fromString(text.trimmed(), QLatin1String(kShortDateFormat));
}
