/*
 * Copies a whole query result into memory and then works on that copy. fetch binds, executes and
 * moves the column names and values into a SearchRows, so later reads and tick writes reach no
 * database. The free functions build on the reported names and values: they look a field up
 * whatever its case, place the default column and decide what counts as a tick.
 */
#include "SearchRows.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/ResultRows.h"

namespace search {

SearchRows SearchRows::fetch(db::Database& db, const QString& sql, const QVariantMap& binds) {
    db::Query query(db);
    query.prepare(sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bind(it.key(), it.value());
    query.exec();
    db::ResultRows result = db::readRows(query);
    SearchRows rows;
    rows.fields_ = std::move(result.columns);
    rows.rows_ = std::move(result.rows);
    return rows;
}

QVariant SearchRows::value(int row, int column) const {
    // Positions outside the list give an invalid QVariant, so the -1 that currentRow reports for
    // an empty list can be passed straight in.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return rows_[row].at(column);
}

void SearchRows::setValue(int row, int column, const QVariant& value) {
    if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount())
        rows_[row][column] = value;
}

int SearchRows::fieldIndex(const QString& name) const {
    return indexOfField(fields_, name);
}

int indexOfField(const QStringList& fields, const QString& name) {
    for (int c = 0; c < fields.size(); ++c)
        if (fields[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int requireField(const QStringList& fields, const QString& name) {
    const int found = indexOfField(fields, name);
    if (found < 0)
        throw db::DbError(QStringLiteral("A coluna %1 não existe na pesquisa.").arg(name));
    return found;
}

QStringList describeFields(db::Database& db, SearchStatement statement) {
    // statement is this function's own copy, so the caller's filter line is not replaced.
    statement.setFilter(QStringLiteral("WHERE 1 = 0"));
    return SearchRows::fetch(db, statement.render(db.dialect())).fields();
}

bool isRowIdField(const QString& name) {
    return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

int initialColumn(const QStringList& fields, const QStringList& offered, int defaultField) {
    // fields.value gives an empty string for a position out of range. With fields ROWID, CODIGO,
    // NOME and ROWID not offered, defaultField 3 is NOME, found at 1 in the offered list.
    const qsizetype found = offered.indexOf(fields.value(defaultField - 1));
    return found >= 0 ? static_cast<int>(found) : (offered.isEmpty() ? -1 : 0);
}

QString displayName(const QString& field) {
    return field == field.toLower() ? field.toUpper() : field;
}

bool isTicked(const QVariant& value) {
    if (value.isNull())
        return false;
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::QString: {
            const QString text = value.toString().trimmed().toUpper();
            // Text is matched against this list only: "2" is unticked, while the number 2 reaches
            // the default branch and is ticked.
            return text == QLatin1String("1") || text == QLatin1String("S") ||
                   text == QLatin1String("T") || text == QLatin1String("Y") ||
                   text == QLatin1String("TRUE");
        }
        default:
            return value.toDouble() != 0.0;
    }
}

QVariant tickValue(bool ticked) {
    return ticked ? 1 : 0;
}

}  // namespace search
