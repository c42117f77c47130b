#pragma once
// Inserts many rows of one table with few statements: rows are gathered and sent as
// multi-row VALUES lists with positional binds, so a demo day costs a handful of round trips.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace db {
class Database;
}

class RowBatch final {
  public:
    // table and columns are the program's own identifiers, never outside text.
    RowBatch(db::Database& db, QString table, QStringList columns);
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    // Sends a statement whenever enough rows have gathered; throws DbError.
    void add(const QVariantList& row);
    // Sends what is left. Rows added but never flushed are not written.
    void flush();

  private:
    QString statementFor(int rows) const;

    db::Database& db_;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    QVariantList pending_;
};
