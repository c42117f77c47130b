#pragma once
// The statements a connection has prepared, kept for their next run. A station runs the same
// few dozen statements for every half; preparing each afresh cost PostgreSQL a PREPARE and a
// DEALLOCATE round trip per run and SQLite a parse, more than many of the statements take to
// run. A statement is lent to one Query at a time: a second Query wanting the same text while
// the first still reads gets a statement of its own.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <unordered_map>

namespace db {

class StatementCache final {
  public:
    // One prepared statement and what its users bound, so a later user that binds fewer values
    // never runs with an earlier user's.
    struct Entry {
        explicit Entry(const QSqlDatabase& db) : query(db) { query.setForwardOnly(true); }
        QSqlQuery query;
        QStringList boundNames;
        int positionalBinds = 0;
        bool lent = false;
        quint64 lastUse = 0;
    };

    explicit StatementCache(size_t capacity = 200) : capacity_(capacity) {}

    // The statement for sql, prepared and lent to the caller until give() is called; null when
    // it is lent already (the caller then prepares one of its own). Throws DbError when sql
    // cannot be prepared.
    std::shared_ptr<Entry> lend(const QSqlDatabase& db, const QString& sql);
    // Back from its user: its rows are let go, so SQLite holds no read open through it.
    static void give(Entry& entry);
    // Forgets every statement: the connection they were prepared on is gone.
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

  private:
    void makeRoom();

    size_t capacity_;
    quint64 uses_ = 0;
    std::unordered_map<QString, std::shared_ptr<Entry>> entries_;
};

}  // namespace db
