#pragma once
// Values the stations and dialogs ask of the server. Each opens its own statement on the
// connection given; database errors travel to the caller as db::DbError.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

inline constexpr const char* kInvalidDataType = "Tipo de dado inválido!";

QString UsuarioAtual(db::Database& db);
int EmpresaAtual(db::Database& db);
QDateTime DataHoraServidor(db::Database& db);

// The column's value in CONFIG_ZELTA's first row, with its type; null without rows. The name
// is spliced into the statement, so anything but an identifier is refused.
QVariant ConfiguracaoGlobal(db::Database& db, const QString& column);

// Statement text of BuscaCampo; table and columns must be identifiers (checked). condition is
// always one of the program's own constant texts.
QString buscaCampoSql(const QString& table, const QString& column, const QString& keyColumn,
                      const QString& condition);
// First column of the first row as text; null when no row matches. The key is bound.
QVariant BuscaCampo(db::Database& db, const QString& table, const QString& column,
                    const QString& keyColumn, const QVariant& key, const QString& condition = {});

// Statement text of InsereClausulaIn for a value; throws SessionError "Tipo de dado inválido!"
// for a type that has no column.
QString insereClausulaInSql(const QVariant& value);
void InsereClausulaIn(db::Database& db, int chave, const QVariant& value);
int ExcluiClausulaIn(db::Database& db, int chave);
