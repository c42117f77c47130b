#pragma once
// Creating and administering a substitute plant database (SQLite folder or PostgreSQL
// database): schema, login users, the suite role's password, the server clock.

#include <QString>

#include "db/ConnectionParams.h"

namespace db {

class Database;

// Opens an owner connection on a substitute without a suite login. SQLite: the folder (created
// when create is true and it holds no database). PostgreSQL: the database named in
// params.serverName, as the login in params (a superuser or the database owner).
void openSubstituteOwner(Database& owner, const ConnectionParams& params, bool create);

// PostgreSQL: (re)creates the database named in serverName, connecting to the cluster's
// "postgres" database with the owner's login.
void recreatePostgresDatabase(const ConnectionParams& ownerParams);

// Creates every schema object of the suite on an empty substitute.
void createSubstituteSchema(Database& owner);

void addSubstituteUser(Database& owner, const QString& name, const QString& password);
void setSubstituteUserLocked(Database& owner, const QString& name, bool locked);
void setSubstituteRolePassword(Database& owner, const QString& password);
// Sets how far the substitute server's clock runs ahead of (or behind) the real one.
void setSubstituteClockOffset(Database& owner, qint64 seconds);

}  // namespace db
