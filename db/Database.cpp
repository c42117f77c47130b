#include "Database.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>

#include "DbError.h"
#include "Query.h"
#include "SqlScript.h"
#include "SqliteSubstitute.h"

namespace db {

namespace {

// The suite's user names are upper case, as Oracle folds unquoted names; a name in double
// quotes is taken as written, as Oracle does too (the cluster's own "postgres" superuser).
QString postgresUserName(const QString& given) {
    const QString name = given.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.mid(1, name.size() - 2);
    return name.toUpper();
}

}  // namespace

Database::Database(QString connectionName) : name_(std::move(connectionName)) {}

Database::~Database() {
    close();
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Database::sql() const {
    return QSqlDatabase::database(name_, false);
}

bool Database::isOpen() const {
    return QSqlDatabase::contains(name_) && sql().isOpen();
}

void Database::open() {
    close();
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::removeDatabase(name_);
    address_ = ServerAddress::parse(params_.serverName);
    dialect_ = SqlDialect(address_.backend);

    switch (address_.backend) {
        case Backend::Sqlite:
            openSqliteSubstitute(name_, address_, params_);
            break;
        case Backend::Postgres: {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
            db.setDatabaseName(address_.database);
            if (!address_.host.isEmpty())
                db.setHostName(address_.host);
            if (address_.port > 0)
                db.setPort(address_.port);
            db.setUserName(postgresUserName(params_.userName));
            db.setPassword(params_.password);
            // No parallel plans: every statement of the suite is a short one, and starting a
            // parallel worker costs more than the day's scan it would share (the list of the
            // day's unweighed halves took 40 ms with a worker, 8 ms without).
            db.setConnectOptions(QStringLiteral(
                "connect_timeout=10;options='-c max_parallel_workers_per_gather=0'"));
            if (!db.open()) {
                const QSqlError error = db.lastError();
                db.close();
                throw engineError(error);
            }
            break;
        }
        case Backend::Oracle: {
            if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QOCI")))
                throw DbError(
                    QStringLiteral("O servidor \"%1\" é um serviço Oracle, mas esta instalação não "
                                   "tem o driver Oracle (QOCI). Use sqlite:PASTA ou "
                                   "postgresql://servidor/banco.")
                        .arg(address_.serviceName));
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QOCI"), name_);
            db.setDatabaseName(address_.serviceName);
            db.setUserName(params_.userName);
            db.setPassword(params_.password);
            if (!db.open()) {
                const QSqlError error = db.lastError();
                db.close();
                throw engineError(error);
            }
            break;
        }
    }

    if (afterConnect_) {
        try {
            afterConnect_(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::openSqliteOwner(bool create) {
    close();
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::removeDatabase(name_);
    address_ = ServerAddress::parse(params_.serverName);
    dialect_ = SqlDialect(address_.backend);
    if (address_.backend != Backend::Sqlite)
        throw DbError(QStringLiteral("\"%1\" não é um banco SQLite.").arg(params_.serverName));
    openSqliteSubstituteAsOwner(name_, address_.sqliteFolder, create);
}

void Database::close() {
    prepared_.clear();
    if (QSqlDatabase::contains(name_)) {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
}

void Database::exec(const QString& sql, const QVariantMap& binds) {
    Query q(*this);
    if (binds.isEmpty()) {
        // Unprepared: PostgreSQL cannot prepare DDL such as CREATE DATABASE.
        q.exec(sql);
        return;
    }
    q.prepare(sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

void Database::callProcedure(const QString& routine, const RoutineArgs& args) {
    runRoutine(routine, args, true);
}

QVariant Database::callFunction(const QString& routine, const RoutineArgs& args) {
    return runRoutine(routine, args, false);
}

QVariant Database::runRoutine(const QString& routine, const RoutineArgs& args, bool procedure) {
    if (address_.backend == Backend::Sqlite) {
        // Routines with a body are SQL scripts of the substitute; the rest are functions the
        // substitute registers on the connection.
        const QString script = sqliteRoutineScript(routine);
        if (!script.isEmpty()) {
            QVariant result;
            for (const QString& statement : splitSqlScript(script)) {
                Query q(*this);
                q.prepare(statement);
                for (const auto& [name, value] : args) {
                    static const QRegularExpression word(QStringLiteral("\\w"));
                    const QString bindName = QLatin1Char(':') + name;
                    const qsizetype at = statement.indexOf(bindName, 0, Qt::CaseInsensitive);
                    if (at >= 0 && (at + bindName.size() >= statement.size() ||
                                    !word.match(statement.at(at + bindName.size())).hasMatch()))
                        q.bind(bindName, value);
                }
                q.exec();
                result = q.next() ? q.value(0) : QVariant();
            }
            return result;
        }
    }
    QStringList names;
    for (const auto& arg : args)
        names << arg.first;
    Query q(*this);
    q.prepare(
        procedure
            ? dialect_.procedureCall(routine, names)
            : QStringLiteral("SELECT %1 FROM DUAL").arg(dialect_.functionCall(routine, names)));
    for (const auto& [name, value] : args)
        q.bind(name, value);
    q.exec();
    return (!procedure && q.next()) ? q.value(0) : QVariant();
}

void Database::beginTransaction() {
    countStatement();
    if (!sql().transaction())
        throw engineError(sql().lastError());
}

void Database::commit() {
    countStatement();
    if (!sql().commit())
        throw engineError(sql().lastError());
}

void Database::rollback() {
    countStatement();
    if (!sql().rollback())
        throw engineError(sql().lastError());
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.rollback();
        } catch (const DbError&) {
            // The connection is already gone or the server ended the transaction itself:
            // either way nothing of it was committed, which is all the rollback is for.
        }
    }
}

void Transaction::commit() {
    db_.commit();
    done_ = true;
}

}  // namespace db
