#include "SqlParameters.h"

namespace labels {

namespace {

bool nameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#');
}

// Index just past the quoted text that starts at i with quote.
qsizetype skipQuoted(const QString& sql, qsizetype i, QChar quote) {
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != quote)
            continue;
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            ++i;  // a doubled quote stands for itself
            continue;
        }
        return i + 1;
    }
    return i;
}

}  // namespace

QStringList statementParameters(const QString& sql) {
    QStringList names;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = skipQuoted(sql, i, c);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == QLatin1Char(':') &&
                   (next == QLatin1Char(':') || next == QLatin1Char('='))) {
            i += 2;
        } else if (c == QLatin1Char(':') && nameChar(next)) {
            qsizetype end = i + 1;
            while (end < sql.size() && nameChar(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

}  // namespace labels
