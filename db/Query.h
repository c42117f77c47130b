#pragma once
// One statement on a Database: binds values, runs, reads rows. Dates cross here in both
// directions, so the rest of the system sees QDate/QDateTime whatever the backend stores.

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "StatementCache.h"

namespace db {

class Database;

class Query final {
  public:
    explicit Query(Database& db);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Prepares sql, or takes the connection's statement prepared for it before; throws DbError
    // with the database's message when it cannot.
    Query& prepare(const QString& sql);
    // Binds a named value (":name" or "name").
    Query& bind(const QString& name, const QVariant& value);
    // Binds the next positional value (for statements written with "?").
    Query& addBind(const QVariant& value);
    // Runs the prepared statement; throws DbError with the database's message.
    void exec();
    // prepare + exec for statements without binds.
    void exec(const QString& sql);

    bool next();
    QVariant value(int column) const;
    QVariant value(const QString& column) const;
    int columnCount() const;
    QString columnName(int column) const;
    int rowsAffected() const { return query().numRowsAffected(); }
    QString lastQuery() const { return sql_; }

  private:
    QSqlQuery& query() { return statement_ ? statement_->query : *own_; }
    const QSqlQuery& query() const { return statement_ ? statement_->query : *own_; }
    QSqlQuery& ownQuery();
    void giveBack();
    void bindLeftOver();
    QVariant toBound(const QVariant& value) const;
    QVariant fromRow(int column, QVariant raw) const;
    void learnDateColumns();

    Database& db_;
    // The connection's cached statement while this query uses it, else one of its own.
    std::shared_ptr<StatementCache::Entry> statement_;
    std::optional<QSqlQuery> own_;
    // Bound since the statement was lent: its first run binds the rest null.
    bool lentAfresh_ = false;
    QStringList boundNames_;
    int positionalBinds_ = 0;
    QString sql_;
    std::vector<bool> dateColumn_;  // SQLite only: declared DATE
};

// Runs sql and returns the first column of the first row, or a null QVariant without rows.
QVariant scalar(Database& db, const QString& sql, const QVariantMap& binds = {});

}  // namespace db
