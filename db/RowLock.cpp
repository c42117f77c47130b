/*
 * Takes the lock by running one statement, chosen by backend, inside the caller's transaction.
 */
#include "RowLock.h"

#include "AppError.h"
#include "Database.h"
#include "SqlDialect.h"

namespace db {

void lockRow(Database& db, const QString& table, const QString& keyColumn, const QVariant& key) {
    // Names can't be bound as values and go into the SQL text, so they are checked first.
    if (!isIdentifier(table) || !isIdentifier(keyColumn))
        throw AppError(
            QStringLiteral("Nome inválido para bloqueio de linha: %1.%2").arg(table, keyColumn));
    // Setting the key to itself changes no data but still counts as a write.
    const QString sql =
        db.backend() == Backend::Sqlite
            ? QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = :chave").arg(table, keyColumn)
            : QStringLiteral("SELECT %2 FROM %1 WHERE %2 = :chave FOR UPDATE")
                  .arg(table, keyColumn);
    db.exec(sql, {{QStringLiteral("chave"), key}});
}

}  // namespace db
