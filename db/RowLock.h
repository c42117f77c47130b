#pragma once
// Holding one row for the rest of the transaction, so a second connection that wants it waits
// until this one ends and then reads what it committed.

#include <QString>
#include <QVariant>

namespace db {

class Database;

// Locks the row of table (SCHEMA.NAME) whose keyColumn holds key until the transaction ends.
// PostgreSQL and Oracle lock the row itself (SELECT ... FOR UPDATE); SQLite has no row locks, so
// there the database's write lock is taken, which a deferred transaction holds only from its
// first write on. table and keyColumn are the program's own names, never outside input.
void lockRow(Database& db, const QString& table, const QString& keyColumn, const QVariant& key);

}  // namespace db
