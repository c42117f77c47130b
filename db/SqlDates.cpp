#include "SqlDates.h"

#include <QRegularExpression>

namespace db {

QVariant dateToBindable(const QVariant& value) {
    if (value.isNull())
        return value;
    if (value.typeId() == QMetaType::QDateTime)
        return dateTimeToStoredText(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return dateTimeToStoredText(value.toDate().startOfDay());
    return value;
}

bool looksLikeStoredDate(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    return text.size() >= 10 && re.match(text).hasMatch();
}

QDateTime storedTextToDateTime(const QString& text) {
    if (text.size() == 10)
        return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).startOfDay();
    return QDateTime::fromString(text, QLatin1String(kStoredDateFormat));
}

QString dateTimeToStoredText(const QDateTime& value) {
    return value.toString(QLatin1String(kStoredDateFormat));
}

}  // namespace db
