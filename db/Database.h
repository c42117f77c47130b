#pragma once
// One database connection of the system: opens the backend the "SERVER NAME" chooses,
// runs the caller's after-connect statements on every (re)connection, and calls the
// suite's stored routines in the backend's own way.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "ConnectionParams.h"
#include "ServerAddress.h"
#include "SqlDialect.h"
#include "StatementCache.h"

namespace db {

struct SqliteSession;
using RoutineArgs = std::vector<std::pair<QString, QVariant>>;

class Database final {
  public:
    // connectionName must be unique in the process.
    explicit Database(QString connectionName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setParams(ConnectionParams params) { params_ = std::move(params); }
    const ConnectionParams& params() const { return params_; }
    void setAfterConnect(std::function<void(Database&)> step) { afterConnect_ = std::move(step); }
    // So a second connection of the same session (another thread's) can be set up alike.
    const std::function<void(Database&)>& afterConnect() const { return afterConnect_; }

    // Connects (closing first when open) and runs the after-connect step. Throws DbError; a
    // failing after-connect step leaves the connection closed.
    void open();
    void close();
    bool isOpen() const;
    // SQLite substitute only: opens the folder in params without a login, for creating and
    // administering it.
    void openSqliteOwner(bool create);

    Backend backend() const { return address_.backend; }
    const SqlDialect& dialect() const { return dialect_; }
    QSqlDatabase sql() const;
    const QString& connectionName() const { return name_; }

    // Runs one statement with named binds; throws DbError.
    void exec(const QString& sql, const QVariantMap& binds = {});
    // Stored procedure / function of the suite, given as SCHEMA[.PACKAGE].NAME.
    void callProcedure(const QString& routine, const RoutineArgs& args = {});
    QVariant callFunction(const QString& routine, const RoutineArgs& args = {});

    void beginTransaction();
    void commit();
    void rollback();

    // The statements this connection prepared, for Query to run again.
    StatementCache& preparedStatements() { return prepared_; }

    // Statements run on this connection, transaction control included; benchmarks count a save's.
    quint64 statementCount() const { return statements_; }
    void countStatement() { ++statements_; }

  private:
    QVariant runRoutine(const QString& routine, const RoutineArgs& args, bool procedure);

    QString name_;
    ConnectionParams params_;
    ServerAddress address_;
    SqlDialect dialect_;
    std::function<void(Database&)> afterConnect_;
    quint64 statements_ = 0;
    StatementCache prepared_;
};

// Rolls back unless committed: every multi-statement write uses one.
class Transaction final {
  public:
    explicit Transaction(Database& db) : db_(db) { db_.beginTransaction(); }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace db
