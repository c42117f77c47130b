#pragma once
// The substitute's SQL files: reading them from the library's resources and splitting them
// into statements.

#include <QString>
#include <QStringList>

namespace db {

// Splits at lines ending in ";", keeping "CREATE [TEMP] TRIGGER ... END;" blocks whole and
// dropping "--" comment lines and blank statements.
QStringList splitSqlScript(const QString& script);

// Text of a schema resource such as "sqlite/ZELTA_PEC.sql"; throws DbError when missing.
QString schemaFile(const QString& relativePath);

// The SQLite script of a stored routine (by its last name), or empty when the routine is a
// function registered on the connection instead.
QString sqliteRoutineScript(const QString& routine);

}  // namespace db
