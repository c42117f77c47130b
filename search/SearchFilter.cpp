/*
 * Turns a column, an operator, a typed value and a case rule into a WHERE line with one bind.
 * filterCondition() joins two halves: columnExpression() writes the column side, and predicado()
 * writes the bind side, choosing between a plain comparison, LIKE and GLOB. Both halves must get
 * the same case rule, or text folded on one side would be compared with unfolded text on the
 * other.
 */
#include "SearchFilter.h"

#include <stdexcept>

namespace search {

namespace {

enum class Match { Start, End, Anywhere };

// LIKE escape character: not a wildcard, not special in any backend's string literals.
constexpr QChar kEscape = QLatin1Char('!');

// The wildcard goes on each side that may vary: for Contendo, 50%_a becomes %50!%!_a%, while
// Iniciado drops the leading % and Finalizado the trailing one.
QString likePattern(const QString& value, Match match) {
    QString escaped;
    escaped.reserve(value.size() + 4);
    for (const QChar ch : value) {
        // The escape character is escaped as well, or a typed ! would be read as an escape and not
        // matched.
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == kEscape)
            escaped += kEscape;
        escaped += ch;
    }
    const QString any = QStringLiteral("%");
    return (match == Match::Start ? QString() : any) + escaped +
           (match == Match::End ? QString() : any);
}

// SQLite's LIKE ignores the case of ASCII letters whatever the operands, so the identical rule
// matches there with GLOB, which is case-sensitive; its specials are escaped by brackets.
QString globPattern(const QString& value, Match match) {
    QString escaped;
    escaped.reserve(value.size() + 4);
    for (const QChar ch : value) {
        // For Contendo, a*b becomes *a[*]b*. A closing bracket is special only after an open one,
        // and each open one is wrapped here.
        if (ch == QLatin1Char('*') || ch == QLatin1Char('?') || ch == QLatin1Char('['))
            escaped += QLatin1Char('[') + ch + QLatin1Char(']');
        else
            escaped += ch;
    }
    const QString any = QStringLiteral("*");
    return (match == Match::Start ? QString() : any) + escaped +
           (match == Match::End ? QString() : any);
}

QString inCase(const QString& expression, CaseRule rule) {
    switch (rule) {
        case CaseRule::Upper:
            return QStringLiteral("UPPER(%1)").arg(expression);
        case CaseRule::Lower:
            return QStringLiteral("LOWER(%1)").arg(expression);
        case CaseRule::Identical:
            break;
    }
    return expression;
}

}  // namespace

// Order matters: predicado() treats the first three entries as patterns and copies the later ones
// into the SQL as they stand.
const QStringList& searchOperators() {
    static const QStringList operators{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return operators;
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Comparison predicado(const QString& operador, const QString& valor, CaseRule rule,
                     const db::SqlDialect& dialect) {
    const qsizetype position = searchOperators().indexOf(operador);
    if (position < 0)
        throw std::invalid_argument("operador de pesquisa desconhecido: " + operador.toStdString());
    const QString value = valor.trimmed();
    // The SQL placeholder keeps its colon, but the key in the bind map goes without it.
    const QString bindName = kValueBind.mid(1);
    // Both sides are text, so under < the value 10 comes before 9.
    if (position >= 3)
        return {operador + QLatin1Char(' ') + inCase(kValueBind, rule), {{bindName, value}}};

    const Match match = position == 0 ? Match::Start : position == 1 ? Match::End : Match::Anywhere;
    // Upper and Lower fold both sides anyway, so only Identical is spoiled by a LIKE that ignores
    // case.
    if (rule == CaseRule::Identical && dialect.likeIgnoresCase())
        return {QStringLiteral("GLOB ") + kValueBind, {{bindName, globPattern(value, match)}}};
    return {QStringLiteral("LIKE %1 ESCAPE '%2'").arg(inCase(kValueBind, rule), kEscape),
            {{bindName, likePattern(value, match)}}};
}

QString columnExpression(const QString& field, CaseRule rule) {
    // Compared as text on every backend: PostgreSQL has no LIKE or UPPER for numbers or dates.
    return inCase(QStringLiteral("CAST(%1 AS VARCHAR(4000))").arg(quoteIdentifier(field)), rule);
}

FilterCondition filterCondition(const QString& field, const QString& operador, const QString& valor,
                                CaseRule rule, const db::SqlDialect& dialect) {
    // For column CODE, operator =, rule Upper and value " ab ", the line is WHERE
    // UPPER(CAST("CODE" AS VARCHAR(4000))) = UPPER(:pesquisa_valor), with ab bound.
    Comparison comparison = predicado(operador, valor, rule, dialect);
    return {QStringLiteral("WHERE ") + columnExpression(field, rule) + QLatin1Char(' ') +
                comparison.text,
            std::move(comparison.binds)};
}

}  // namespace search
