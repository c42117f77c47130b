#pragma once
// Reading the current row of a query by column name, an empty column (null or blanks) giving
// the caller's default: how settings rows (the company's parameters, the workstation's device
// row) are read. Ids and amounts that take part in rules read an empty value as 0 the same way.

#include <QString>
#include <QVariant>

#include "db/Query.h"

namespace db {

inline bool isEmptyValue(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// An id, a code or a count: empty is 0.
inline qlonglong wholeOrZero(const QVariant& v) {
    return v.isNull() ? 0 : v.toLongLong();
}

// A weight, a number of months, a tolerance: empty is 0.
inline double realOrZero(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

class NamedRow final {
  public:
    explicit NamedRow(const Query& q) : q_(q) {}
    QVariant get(const char* column) const { return q_.value(QLatin1String(column)); }
    QString text(const char* column) const { return get(column).toString(); }
    QString upper(const char* column) const { return text(column).toUpper(); }
    int integer(const char* column, int whenEmpty = 0) const {
        const QVariant v = get(column);
        return isEmptyValue(v) ? whenEmpty : v.toInt();
    }
    double real(const char* column) const {
        const QVariant v = get(column);
        return isEmptyValue(v) ? 0.0 : v.toDouble();
    }
    bool isOne(const char* column) const { return integer(column) == 1; }

  private:
    const Query& q_;
};

}  // namespace db
