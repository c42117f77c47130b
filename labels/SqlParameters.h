#pragma once
// The named bind parameters (":NAME") of a label query, as the database layer will see them.

#include <QString>
#include <QStringList>

namespace labels {

// Names in order of first appearance, each once (names compare ignoring case, as binds do),
// without the colon. Text in quotes and comments is skipped, and so are PostgreSQL's "::"
// casts and the ":=" of PL/SQL.
QStringList statementParameters(const QString& sql);

}  // namespace labels
