#pragma once
// The SQLite substitute of the plant database: a folder with main.db and one file per schema,
// attached under the schema's name, with the functions and the login check SQLite lacks.

#include <QString>
#include <QStringList>

#include "ConnectionParams.h"
#include "ServerAddress.h"

namespace db {

// Schemas in the order their files are created.
const QStringList& substituteSchemas();

// Opens connectionName on the folder: attaches the schema files, registers the substitute's
// functions, checks the login against the substitute's user table and creates the session's
// temporary objects. Throws DbError; on failure the connection is left closed.
void openSqliteSubstitute(const QString& connectionName, const ServerAddress& address,
                          const ConnectionParams& params);

// Same, without a login: for creating a new substitute (the user table is still empty).
void openSqliteSubstituteAsOwner(const QString& connectionName, const QString& folder, bool create);

}  // namespace db
