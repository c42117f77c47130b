#include "SqlScript.h"

#include <QFile>
#include <QRegularExpression>

#include "DbError.h"

namespace db {

QStringList splitSqlScript(const QString& script) {
    static const QRegularExpression triggerStart(
        QStringLiteral("^\\s*CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString current;
    bool inTrigger = false;
    for (const QString& rawLine : script.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (current.trimmed().isEmpty() && (line.startsWith(QLatin1String("--")) || line.isEmpty()))
            continue;
        if (current.trimmed().isEmpty() && triggerStart.match(line).hasMatch())
            inTrigger = true;
        current += rawLine + QLatin1Char('\n');
        const bool ends = inTrigger ? line.compare(QLatin1String("END;"), Qt::CaseInsensitive) == 0
                                    : line.endsWith(QLatin1Char(';'));
        if (ends) {
            QString statement = current.trimmed();
            if (!inTrigger)
                statement.chop(1);  // the driver runs one statement without its ";"
            out << statement;
            current.clear();
            inTrigger = false;
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

QString schemaFile(const QString& relativePath) {
    QFile f(QStringLiteral(":/schema/") + relativePath);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Arquivo de esquema %1 não encontrado.").arg(relativePath));
    return QString::fromUtf8(f.readAll());
}

QString sqliteRoutineScript(const QString& routine) {
    QFile f(QStringLiteral(":/schema/sqlite/routines/") +
            routine.section(QLatin1Char('.'), -1).toUpper() + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace db
