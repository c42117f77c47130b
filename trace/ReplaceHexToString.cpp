#include "ReplaceHexToString.h"

namespace trace {

namespace {

constexpr qsizetype kEscape = 6;  // "\u" and four hex digits

bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

QString ReplaceHexToString(const QString& texto) {
    QString out = texto;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = out.indexOf(QStringLiteral("\\u"), from);
        if (at < 0)
            return out;
        const QString escape = out.mid(at, kEscape);
        bool valid = escape.size() == kEscape;
        for (qsizetype i = 2; valid && i < kEscape; ++i)
            valid = isHexDigit(escape.at(i));
        if (!valid) {
            // Not an escape ("\u" in a message, or cut short): left as written.
            from = at + 2;
            continue;
        }
        const QChar character(escape.mid(4, 2).toUShort(nullptr, 16));
        out.replace(escape, QString(character));
        // The character put in may start a new escape, or end the "\" before it in one.
        from = qMax<qsizetype>(0, at - 1);
    }
}

}  // namespace trace
