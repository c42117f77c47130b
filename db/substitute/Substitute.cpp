/*
 * Builds and administers a substitute on either backend, choosing the SQL by the owner
 * connection's backend where the two differ. The calls build on one another: the database must
 * exist before openSubstituteOwner, and users, role password and clock need the tables already in
 * place. Errors are thrown as DbError, and this code does not undo the steps already run.
 */
#include "Substitute.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "db/Database.h"
#include "db/DbError.h"
#include "db/PasswordHash.h"
#include "db/SqlScript.h"
#include "db/SqliteSubstitute.h"

namespace db {

namespace {

// Sends a whole PostgreSQL file as one simple query: its function bodies hold ";".
void runWholeScript(Database& owner, const QString& text, const QString& file) {
    QSqlQuery q(owner.sql());
    if (!q.exec(text))
        throw DbError(QStringLiteral("%1: %2").arg(file, q.lastError().databaseText()));
}

// Runs the file one statement at a time, since Qt's SQLite driver refuses several in one exec. The
// failing statement goes into the error, as the file name alone would not locate it.
void runStatements(Database& owner, const QString& file) {
    for (const QString& statement : splitSqlScript(schemaFile(file))) {
        QSqlQuery q(owner.sql());
        if (!q.exec(statement))
            throw DbError(
                QStringLiteral("%1: %2\n%3").arg(file, q.lastError().databaseText(), statement));
    }
}

}  // namespace

void openSubstituteOwner(Database& owner, const ConnectionParams& params, bool create) {
    owner.setParams(params);
    const ServerAddress address = ServerAddress::parse(params.serverName);
    if (address.backend == Backend::Sqlite) {
        if (create && !QDir().mkpath(address.sqliteFolder))
            throw DbError(
                QStringLiteral("Não foi possível criar a pasta %1.").arg(address.sqliteFolder));
        owner.openSqliteOwner(create);
        return;
    }
    owner.setAfterConnect({});
    owner.open();
}

void recreatePostgresDatabase(const ConnectionParams& ownerParams) {
    const ServerAddress address = ServerAddress::parse(ownerParams.serverName);
    if (address.backend != Backend::Postgres)
        throw DbError(QStringLiteral("Só um banco PostgreSQL pode ser recriado assim."));
    if (!isIdentifier(address.database))
        throw DbError(QStringLiteral("Nome de banco inválido: %1").arg(address.database));
    // A host starting with a slash is a Unix socket folder. Its slashes would be read as the URL's
    // path, so it moves to the query: with folder /tmp and port 5433 the host part stays empty and
    // is followed by :5433/postgres?host=/tmp. A port of 0 is left out.
    const bool socketFolder = address.host.startsWith(QLatin1Char('/'));
    ConnectionParams cluster = ownerParams;
    // PostgreSQL cannot drop the database a session is connected to, hence the detour through
    // "postgres".
    cluster.serverName = QStringLiteral("postgresql://") +
                         (socketFolder ? QString() : address.host) +
                         (address.port > 0 ? QStringLiteral(":%1").arg(address.port) : QString()) +
                         QStringLiteral("/postgres") +
                         (socketFolder ? QStringLiteral("?host=") + address.host : QString());
    Database admin(QStringLiteral("substitute-admin-") +
                   QUuid::createUuid().toString(QUuid::Id128));
    admin.setParams(cluster);
    admin.open();
    admin.exec(QStringLiteral("SET client_min_messages = warning"));
    // The name was checked to be an identifier: CREATE DATABASE takes no bound names.
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(address.database));
    // Sent apart from the DROP: PostgreSQL runs neither inside a transaction block, and several
    // statements in one string would form one.
    admin.exec(QStringLiteral("CREATE DATABASE %1").arg(address.database));
}

void createSubstituteSchema(Database& owner) {
    if (owner.backend() == Backend::Sqlite) {
        runStatements(owner, QStringLiteral("sqlite/main.sql"));
        for (const QString& schema : substituteSchemas())
            runStatements(owner, QStringLiteral("sqlite/%1.sql").arg(schema));
        runStatements(owner, QStringLiteral("sqlite/session.sql"));
        return;
    }
    if (owner.backend() != Backend::Postgres)
        throw DbError(QStringLiteral("O substituto existe só em SQLite e PostgreSQL."));
    for (const QString& schema : substituteSchemas())
        runWholeScript(owner, schemaFile(QStringLiteral("postgres/%1.sql").arg(schema)), schema);
    // These run once all the schema files have, in this order; a failure names the file, where the
    // loop above names the schema.
    for (const char* file : {"routines.sql", "oracle_compat.sql", "grants.sql", "substitute.sql"})
        runWholeScript(owner, schemaFile(QStringLiteral("postgres/") + QLatin1String(file)),
                       QLatin1String(file));
}

void addSubstituteUser(Database& owner, const QString& name, const QString& password) {
    // Names are stored trimmed and in capitals, " operador1" as "OPERADOR1";
    // setSubstituteUserLocked must normalise the same way to find the row.
    const QString user = name.trimmed().toUpper();
    if (owner.backend() == Backend::Sqlite) {
        const PasswordHash h = hashLoginPassword(password);
        // When this replaces an existing row, BLOQUEADO goes back to 0, so a new password also
        // unlocks a locked user.
        owner.exec(QStringLiteral("INSERT OR REPLACE INTO main.USUARIO_BANCO "
                                  "(NOME, SAL, HASH, ITERACOES, BLOQUEADO) "
                                  "VALUES (:nome, :sal, :hash, :it, 0)"),
                   {{QStringLiteral("nome"), user},
                    {QStringLiteral("sal"), QString::fromLatin1(h.salt)},
                    {QStringLiteral("hash"), QString::fromLatin1(h.hash)},
                    {QStringLiteral("it"), h.iterations}});
        return;
    }
    // The server gets the SCRAM secret only: statement text lands in logs.
    owner.exec(QStringLiteral("SELECT zelta.criar_usuario_substituto(:nome, :segredo)"),
               {{QStringLiteral("nome"), user},
                {QStringLiteral("segredo"), QString::fromLatin1(postgresScramSecret(password))}});
}

void setSubstituteUserLocked(Database& owner, const QString& name, bool locked) {
    const QString user = name.trimmed().toUpper();
    if (owner.backend() == Backend::Sqlite) {
        // SQLite has no boolean type, so the flag is bound as 1 or 0; a name without a row changes
        // nothing.
        owner.exec(
            QStringLiteral("UPDATE main.USUARIO_BANCO SET BLOQUEADO = :b WHERE NOME = :nome"),
            {{QStringLiteral("b"), locked ? 1 : 0}, {QStringLiteral("nome"), user}});
        return;
    }
    owner.exec(QStringLiteral("SELECT zelta.bloquear_usuario_substituto(:nome, :b)"),
               {{QStringLiteral("nome"), user}, {QStringLiteral("b"), locked}});
}

void setSubstituteRolePassword(Database& owner, const QString& password) {
    const PasswordHash h = hashRolePassword(password);
    const QString table = owner.backend() == Backend::Sqlite ? QStringLiteral("main.PAPEL_SENHA")
                                                             : QStringLiteral("zelta.papel_senha");
    // Deleting first leaves one row for the role, whether or not a password was set before.
    owner.exec(QStringLiteral("DELETE FROM %1 WHERE PAPEL = 'ZELTA_USER'").arg(table));
    owner.exec(
        QStringLiteral("INSERT INTO %1 (PAPEL, SAL, HASH) VALUES ('ZELTA_USER', :sal, :hash)")
            .arg(table),
        {{QStringLiteral("sal"), QString::fromLatin1(h.salt)},
         {QStringLiteral("hash"), QString::fromLatin1(h.hash)}});
}

void setSubstituteClockOffset(Database& owner, qint64 seconds) {
    // The whole table is emptied, so it holds a single offset: setting 3600 and then -60 leaves
    // -60, not their sum. One text serves both backends: SQLite takes ZELTA as the attached
    // schema's name, and PostgreSQL folds the unquoted names to lower case.
    owner.exec(QStringLiteral("DELETE FROM ZELTA.SUBSTITUTO_RELOGIO"));
    owner.exec(
        QStringLiteral("INSERT INTO ZELTA.SUBSTITUTO_RELOGIO (DESLOCAMENTO_SEGUNDOS) VALUES (:s)"),
        {{QStringLiteral("s"), seconds}});
}

}  // namespace db
