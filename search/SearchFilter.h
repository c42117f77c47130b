#pragma once
// The filter grammar both search windows share: the operators, the case rules and the WHERE
// line they make. The value typed by the operator is always bound, never spliced; only the
// column name (quoted) and the operator (one of our own list) reach the statement text.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "db/SqlDialect.h"

namespace search {

enum class CaseRule {
    Upper,      // "&Maiúsculas": column and value compared in upper case
    Lower,      // "Mi&núsculas": both in lower case
    Identical,  // "&Idêntico": both as they are
};

// The operators in the order the operator list shows them; positions count from 1 there.
const QStringList& searchOperators();

// The name as a double-quoted identifier, inner double quotes doubled.
QString quoteIdentifier(const QString& name);

// Name of the bind that carries the typed value in a filter line.
inline const QString kValueBind = QStringLiteral(":pesquisa_valor");

struct Comparison {
    QString text;  // e.g. "LIKE UPPER(:pesquisa_valor) ESCAPE '!'"
    QVariantMap binds;
};

// The comparison part of a filter condition for the trimmed value. "Iniciado", "Finalizado"
// and "Contendo" match a pattern built from the value in which "%" and "_" stand for
// themselves: the operator is looking for the text typed, and the list has no way to say a
// wildcard was meant. The other operators compare as text. Throws std::invalid_argument for
// an operator outside searchOperators(), since it is written into the statement.
Comparison predicado(const QString& operador, const QString& valor, CaseRule rule,
                     const db::SqlDialect& dialect);

// The column side of a filter condition: the column as text, in the rule's case.
QString columnExpression(const QString& field, CaseRule rule);

struct FilterCondition {
    QString line;  // "WHERE " + column expression + " " + comparison
    QVariantMap binds;
};

// What the filter panel holds when a search runs.
struct FilterChoice {
    QString field;  // the dataset's own field name
    QString operador;
    QString valor;
    CaseRule rule = CaseRule::Upper;
};

// field is the dataset's own field name, so that the quoted identifier matches it whatever
// case the backend reports names in.
FilterCondition filterCondition(const QString& field, const QString& operador, const QString& valor,
                                CaseRule rule, const db::SqlDialect& dialect);

}  // namespace search
