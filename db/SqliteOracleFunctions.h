#pragma once
// The Oracle functions label layouts use (RPAD, LPAD, TRIM, TO_CHAR, NVL), registered on a
// SQLite connection so the layouts' Oracle SELECTs run unchanged on the substitute.

struct sqlite3;

namespace db {

// Throws DbError when SQLite refuses a registration.
void registerOracleFunctions(sqlite3* db);

}  // namespace db
