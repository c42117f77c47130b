#pragma once
// One statement on a Database: binds values, runs, reads rows. Dates cross here in both
// directions, so the rest of the system sees QDate/QDateTime whatever the backend stores.

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {

class Database;

class Query final {
  public:
    explicit Query(Database& db);
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Prepares sql; throws DbError with the database's message when it cannot.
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
    int rowsAffected() const { return query_.numRowsAffected(); }
    QString lastQuery() const { return sql_; }

  private:
    QVariant toBound(const QVariant& value) const;
    QVariant fromRow(int column, QVariant raw) const;
    void learnDateColumns();

    Database& db_;
    QSqlQuery query_;
    QString sql_;
    std::vector<bool> dateColumn_;  // SQLite only: declared DATE
};

// Runs sql and returns the first column of the first row, or a null QVariant without rows.
QVariant scalar(Database& db, const QString& sql, const QVariantMap& binds = {});

}  // namespace db
