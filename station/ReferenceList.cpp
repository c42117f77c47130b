/*
 * Holds a query's rows in memory as maps keyed by column name, with a current index that value()
 * reads and the searches move. Loading replaces the rows and selects the first one, or -1 when
 * there are none. The searches scan from the top and change the index only on a match, so a failed
 * one keeps the earlier selection.
 */
#include "ReferenceList.h"

#include "db/Query.h"
#include "db/ResultRows.h"

namespace {

// Null equals only null, never 0. When both sides convert to numbers they are compared as such, so
// the text "01" equals the integer 1; otherwise the texts must match exactly, case included.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool na = false;
    bool nb = false;
    const double x = a.toDouble(&na);
    const double y = b.toDouble(&nb);
    if (na && nb)
        return x == y;
    return a.toString() == b.toString();
}

// Whole numbers read back as doubles on some drivers; show them as the operator typed them.
QString asText(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // 7.0 survives the round trip through an integer and is shown as "7"; 7.5 does not and
        // keeps its own text.
        if (d == static_cast<double>(static_cast<qlonglong>(d)))
            return QString::number(static_cast<qlonglong>(d));
    }
    return v.toString();
}

}  // namespace

ReferenceList::ReferenceList(QString keyColumn, QString textColumn)
    : keyColumn_(std::move(keyColumn).toUpper()), textColumn_(std::move(textColumn).toUpper()) {}

void ReferenceList::load(db::Query& q) {
    const db::ResultRows result = db::readRows(q);
    QList<QVariantMap> rows;
    for (const QVariantList& values : result.rows) {
        QVariantMap row;
        for (int i = 0; i < values.size(); ++i)
            row.insert(result.columns.at(i).toUpper(), values.at(i));
        rows << row;
    }
    setRows(std::move(rows));
}

void ReferenceList::setRows(QList<QVariantMap> rows) {
    // The rows are replaced before first(), which checks the index against them. Maps passed in
    // directly need upper-case keys, since lookups convert the column name to upper case.
    rows_ = std::move(rows);
    open_ = true;
    first();
}

void ReferenceList::close() {
    rows_.clear();
    open_ = false;
    current_ = -1;
}

void ReferenceList::setCurrent(int index) {
    // An index out of range keeps the current row, or gives -1 on an empty list: with three rows
    // and row 1 current, setCurrent(5) stays on 1.
    current_ = index >= 0 && index < rows_.size() ? index : (rows_.isEmpty() ? -1 : current_);
}

QVariant ReferenceList::value(const QString& column) const {
    if (current_ < 0)
        return {};
    return rows_.at(current_).value(column.toUpper());
}

bool ReferenceList::locate(const QVariant& key) {
    return locate(keyColumn_, key);
}

bool ReferenceList::locate(const QString& column, const QVariant& value) {
    const QString name = column.toUpper();
    for (int i = 0; i < rows_.size(); ++i) {
        if (sameValue(rows_.at(i).value(name), value)) {
            current_ = i;
            return true;
        }
    }
    return false;
}

bool ReferenceList::locateText(const QString& column, const QString& text) {
    const QString name = column.toUpper();
    for (int i = 0; i < rows_.size(); ++i) {
        if (asText(rows_.at(i).value(name)) == text) {
            current_ = i;
            return true;
        }
    }
    return false;
}

bool ReferenceList::locatePartial(const QString& column, const QString& text) {
    const QString name = column.toUpper();
    for (int i = 0; i < rows_.size(); ++i) {
        if (asText(rows_.at(i).value(name)).startsWith(text, Qt::CaseInsensitive)) {
            current_ = i;
            return true;
        }
    }
    return false;
}
