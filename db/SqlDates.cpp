#include "SqlDates.h"

#include <optional>

namespace db {

namespace {

struct StoredFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool hasTime = false;
};

// The number written by n digits from 'from', or -1 when one of them is not a digit.
int digitsAt(QStringView text, qsizetype from, qsizetype n) {
    int value = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" split by hand: this runs for every text value a
// SQLite query returns, where a regular expression or Qt's format parser cost more than the
// row's own fetch.
std::optional<StoredFields> splitStoredText(QStringView text) {
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    StoredFields f;
    f.year = digitsAt(text, 0, 4);
    f.month = digitsAt(text, 5, 2);
    f.day = digitsAt(text, 8, 2);
    if (f.year < 0 || f.month < 0 || f.day < 0)
        return std::nullopt;
    if (text.size() == 10)
        return f;
    if (text[10] != u' ' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    f.hour = digitsAt(text, 11, 2);
    f.minute = digitsAt(text, 14, 2);
    f.second = digitsAt(text, 17, 2);
    if (f.hour < 0 || f.minute < 0 || f.second < 0)
        return std::nullopt;
    f.hasTime = true;
    return f;
}

}  // namespace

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
    return splitStoredText(text).has_value();
}

namespace {

QDateTime readStoredText(const QString& text, Qt::TimeSpec zone) {
    const std::optional<StoredFields> f = splitStoredText(text);
    if (!f) {
        QDateTime read = QDateTime::fromString(text, QLatin1String(kStoredDateFormat));
        if (zone == Qt::UTC && read.isValid())
            read.setTimeSpec(Qt::UTC);
        return read;
    }
    const QDate date(f->year, f->month, f->day);
    if (!f->hasTime)
        return date.startOfDay(zone);
    const QTime time(f->hour, f->minute, f->second);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, zone);
}

}  // namespace

QDateTime storedTextToDateTime(const QString& text) {
    return readStoredText(text, Qt::LocalTime);
}

QDateTime storedTextToWallClock(const QString& text) {
    return readStoredText(text, Qt::UTC);
}

QString dateTimeToStoredText(const QDateTime& value) {
    return value.toString(QLatin1String(kStoredDateFormat));
}

}  // namespace db
