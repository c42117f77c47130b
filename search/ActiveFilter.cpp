/*
 * Stateless helpers that choose the situation column, write its SQL condition and judge a fetched
 * value by its text.
 */
#include "ActiveFilter.h"

#include "SearchFilter.h"

namespace search {

QString activeColumnName(const QString& nomeCampoAtivo, const QString& sql) {
    if (!nomeCampoAtivo.isEmpty())
        return nomeCampoAtivo;
    return sql.toUpper().contains(QLatin1String("ATIVO")) ? QStringLiteral("ATIVO") : QString();
}

QString situationLine(const QString& field, bool ativos, bool inativos) {
    if (ativos == inativos)
        return {};
    return QStringLiteral(" AND ") + quoteIdentifier(field) +
           (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

bool isInactiveValue(const QVariant& value) {
    // A null converts to an empty text, so it counts as inactive.
    return value.toString() != QLatin1String("1");
}

}  // namespace search
