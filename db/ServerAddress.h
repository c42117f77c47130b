#pragma once
// What the host's "SERVER NAME" points at: a SQLite substitute folder, a PostgreSQL
// database, or an Oracle net service name.

#include <QString>

namespace db {

enum class Backend { Sqlite, Postgres, Oracle };

struct ServerAddress {
    Backend backend = Backend::Oracle;
    QString sqliteFolder;  // Sqlite
    QString host;          // Postgres: host name, or a folder holding the Unix socket
    int port = -1;         // Postgres: -1 for the default
    QString database;      // Postgres: database name
    QString serviceName;   // Oracle: net service name

    // sqlite:PATH, postgresql://host[:port]/dbname[?host=/socket/dir], postgres://...,
    // anything else is an Oracle service name. Throws DbError on a malformed URL.
    static ServerAddress parse(const QString& serverName);
};

}  // namespace db
