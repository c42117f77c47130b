#pragma once
// Reading a query's result as names and values: the column names the database reports and
// each row's values in column order, dates already as QDate/QDateTime (Query converts them).
// The one reader the label queries, the search rows, the reference lists and the editable
// record share.

#include <QStringList>
#include <QVariantList>
#include <vector>

namespace db {

class Query;

// The executed query's column names, as the database reports them.
QStringList columnNames(const Query& q);
// The current row's values, in column order.
QVariantList rowValues(const Query& q);

struct ResultRows {
    QStringList columns;             // as the database reports them
    std::vector<QVariantList> rows;  // each row's values, in column order
};
// The column names and every row the executed query has left.
ResultRows readRows(Query& q);

}  // namespace db
