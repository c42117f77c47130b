#include "station/DescriptionIds.h"

#include "session/SharedRoutines.h"

QVariant DescriptionIds::id(db::Database& db, const QString& table, const QString& column,
                            const QString& description, const QString& condition) {
    const QChar separator(0x1f);
    const QString key =
        table + separator + column + separator + condition + separator + description;
    const auto known = ids_.constFind(key);
    if (known != ids_.constEnd())
        return *known;
    const QVariant found =
        BuscaCampo(db, table, column, QStringLiteral("DESCRICAO"), description, condition);
    if (!found.isNull())
        ids_.insert(key, found);
    return found;
}
