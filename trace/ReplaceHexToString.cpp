#include "ReplaceHexToString.h"

#include <optional>

namespace trace {

namespace {

constexpr qsizetype kEscape = 6;  // "\u" and four hex digits

bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The code unit of the escape at position at, when one starts there.
std::optional<char16_t> escapeAt(const QString& text, qsizetype at) {
    if (at + kEscape > text.size() || text.at(at) != QLatin1Char('\\') ||
        text.at(at + 1) != QLatin1Char('u'))
        return std::nullopt;
    for (qsizetype i = at + 2; i < at + kEscape; ++i)
        if (!isHexDigit(text.at(i)))
            return std::nullopt;
    return static_cast<char16_t>(QStringView(text).mid(at + 2, 4).toUInt(nullptr, 16));
}

}  // namespace

QString ReplaceHexToString(const QString& texto) {
    QString out = texto;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = out.indexOf(QStringLiteral("\\u"), from);
        if (at < 0)
            return out;
        const std::optional<char16_t> unit = escapeAt(out, at);
        qsizetype length = kEscape;
        QString replacement;
        if (unit && QChar::isHighSurrogate(*unit)) {
            const std::optional<char16_t> low = escapeAt(out, at + kEscape);
            if (low && QChar::isLowSurrogate(*low)) {
                const QChar pair[] = {QChar(*unit), QChar(*low)};
                replacement = QString(pair, 2);
                length = 2 * kEscape;
            }
        } else if (unit && !QChar::isSurrogate(*unit)) {
            replacement = QString(QChar(*unit));
        }
        if (replacement.isEmpty()) {
            // Not an escape ("\u" in a message, cut short, or half a surrogate pair): left as
            // written.
            from = at + 2;
            continue;
        }
        out.replace(at, length, replacement);
        // The character put in may complete an escape that begins up to five characters before
        // it ("\u00" followed by the escape of a digit), so the search resumes there.
        from = qMax<qsizetype>(0, at - (kEscape - 1));
    }
}

}  // namespace trace
