/*
 * Keeps two value maps under upper-cased column names, the values as read and as edited, and
 * builds an UPDATE from their difference. load fills both, setValue touches only the edited one,
 * and apply makes them equal again once the statement has run. Flags live apart from the values
 * and survive clear and load, so one setup serves many rows. setKey reaches only columns already
 * loaded or flagged, so it belongs after the first load.
 */
#include "EditableRecord.h"

#include <QDateTime>

#include "Database.h"
#include "DbError.h"
#include "Query.h"
#include "ResultRows.h"
#include "SqlDialect.h"

namespace db {

namespace {

constexpr unsigned kDefaultFlags = InUpdate | InWhere;

// Null equals only null. A date compares as midnight of its day, so a QDate and a QDateTime at
// 00:00 of that day are no change, nor are an integer 5 and a double 5.0. Strings stay out of the
// numeric test, so "007" and "7" differ.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime ||
        a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDateTime() == b.toDateTime();
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return x == y;
    return a == b;
}

}  // namespace

void EditableRecord::load(const Query& q) {
    clear();
    const QStringList names = columnNames(q);
    const QVariantList values = rowValues(q);
    for (int i = 0; i < names.size(); ++i) {
        const QString column = norm(names.at(i));
        // When two result columns share a name, the first keeps its place in order_ and the later
        // one gives the value.
        if (!original_.contains(column))
            order_ << column;
        original_[column] = values.at(i);
    }
    current_ = original_;
}

void EditableRecord::clear() {
    order_.clear();
    original_.clear();
    current_.clear();
}

QVariant EditableRecord::value(const QString& column) const {
    return current_.value(norm(column));
}

QVariant EditableRecord::originalValue(const QString& column) const {
    return original_.value(norm(column));
}

bool EditableRecord::contains(const QString& column) const {
    return current_.contains(norm(column));
}

void EditableRecord::setValue(const QString& column, const QVariant& value) {
    const QString c = norm(column);
    if (!current_.contains(c))
        throw DbError(QStringLiteral("Campo %1 não encontrado.").arg(column));
    current_[c] = value;
}

void EditableRecord::setFlags(const QString& column, unsigned flags) {
    flags_[norm(column)] = flags;
}

unsigned EditableRecord::flags(const QString& column) const {
    return flags_.value(norm(column), kDefaultFlags);
}

void EditableRecord::setKey(const QStringList& keys) {
    QStringList all = order_;
    for (auto it = flags_.cbegin(); it != flags_.cend(); ++it)
        if (!all.contains(it.key()))
            all << it.key();
    // Default flags 3 become 1 here: still writable, no longer in the where clause. The keys are
    // set afterwards because this pass strips them too.
    for (const QString& column : all)
        flags_[column] = flags(column) & ~static_cast<unsigned>(InWhere);
    for (const QString& key : keys)
        flags_[norm(key)] = InUpdate | InWhere | InKey;
}

QStringList EditableRecord::changedColumns() const {
    QStringList out;
    for (const QString& column : order_)
        if ((flags(column) & InUpdate) &&
            !sameValue(original_.value(column), current_.value(column)))
            out << column;
    return out;
}

QString EditableRecord::updateStatement() const {
    const QStringList changed = changedColumns();
    if (changed.isEmpty())
        return {};
    if (!isIdentifier(table_))
        throw DbError(QStringLiteral("Tabela inválida: %1").arg(table_));
    // The prefixes keep a column's new and old values apart when it is both written and searched:
    // PESO going from 10 to 12 gives SET PESO = :n_PESO and WHERE PESO = :o_PESO, bound to 12 and
    // 10.
    QStringList sets;
    for (const QString& column : changed)
        sets << QStringLiteral("%1 = :n_%1").arg(column);
    // A null original needs IS NULL, because = NULL matches no row. It gets no placeholder, so
    // apply must skip its bind under the same condition.
    QStringList where;
    for (const QString& column : order_) {
        if (!(flags(column) & InWhere))
            continue;
        where << (original_.value(column).isNull() ? QStringLiteral("%1 IS NULL").arg(column)
                                                   : QStringLiteral("%1 = :o_%1").arg(column));
    }
    if (where.isEmpty())
        throw DbError(QStringLiteral("Nenhum campo localiza o registro em %1.").arg(table_));
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(table_, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
}

int EditableRecord::apply(Database& db) {
    const QString sql = updateStatement();
    if (sql.isEmpty())
        return 0;
    Query q(db);
    q.prepare(sql);
    for (const QString& column : changedColumns())
        q.bind(QStringLiteral("n_") + column, current_.value(column));
    for (const QString& column : order_)
        if ((flags(column) & InWhere) && !original_.value(column).isNull())
            q.bind(QStringLiteral("o_") + column, original_.value(column));
    q.exec();
    const int rows = q.rowsAffected();
    // Reached only if exec did not throw, so a failed statement leaves both maps as they were and
    // the edit can be tried again.
    original_ = current_;
    return rows;
}

void EditableRecord::cancel() {
    current_ = original_;
}

}  // namespace db
