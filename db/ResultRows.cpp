/*
 * Collects an executed query's column names and remaining rows into plain lists; readRows moves
 * the query to its end, while rowValues needs a row that next() has already made current.
 */
#include "ResultRows.h"

#include "Query.h"

namespace db {

QStringList columnNames(const Query& q) {
    QStringList names;
    const int n = q.columnCount();
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << q.columnName(i);
    return names;
}

QVariantList rowValues(const Query& q) {
    QVariantList values;
    const int n = q.columnCount();
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values << q.value(i);
    return values;
}

ResultRows readRows(Query& q) {
    ResultRows out;
    out.columns = columnNames(q);
    while (q.next())
        out.rows.push_back(rowValues(q));
    return out;
}

}  // namespace db
