#include "BadgeText.h"

#include "db/AppError.h"

namespace station {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A badge label carries only digits and the band letters; whatever else a reader sends
// (separators, start and end marks, line ends) is noise.
QString keptCharacters(const QString& packet) {
    QString kept;
    kept.reserve(packet.size());
    for (QChar c : packet) {
        if (isAsciiDigit(c) || c == QLatin1Char('A') || c == QLatin1Char('B'))
            kept.append(c);
    }
    return kept;
}

// The typed key goes to the lookup as the label prints it: four digits with leading zeros.
QString formattedBadgeNumber(const QString& key) {
    bool digitsOnly = !key.isEmpty();
    for (QChar c : key)
        digitsOnly = digitsOnly && isAsciiDigit(c);
    if (!digitsOnly)
        throw AppError(QStringLiteral("Crachá inválido: ") + key);
    return QStringLiteral("%1").arg(key.toInt(), 4, 10, QLatin1Char('0'));
}

}  // namespace

LabelBadge readLabelBadge(const QString& text) {
    LabelBadge badge;
    badge.key = text.left(4);
    badge.dateText =
        text.mid(4, 2) + QLatin1Char('/') + text.mid(6, 2) + QLatin1Char('/') + text.mid(8, 4);
    badge.date = QDate::fromString(badge.dateText, QStringLiteral("dd/MM/yyyy"));
    badge.half = text.mid(12, 1);
    // Position 13 names the half-carcass; anything else there (a check digit, nothing) means
    // both.
    badge.banda = Band::orBoth(badge.half);
    return badge;
}

bool wholeTextIsBadge(const QString& metodo) {
    return metodo.trimmed() == QLatin1String("C");
}

SerialBadge readSerialBadge(const QString& packet, const QString& metodo,
                            const QString& stationDateText) {
    SerialBadge badge;
    badge.kept = keptCharacters(packet);
    if (badge.kept.isEmpty()) {
        badge.ignored = true;
        return badge;
    }
    if (!isAsciiDigit(badge.kept.front())) {
        badge.command = true;
        badge.commandText = packet.toUpper();
        return badge;
    }
    if (wholeTextIsBadge(metodo)) {
        badge.key = badge.kept;
        badge.dateText = stationDateText;
        badge.banda = Band(Band::Both);
    } else {
        const LabelBadge label = readLabelBadge(badge.kept);
        badge.key = label.key;
        badge.dateText = label.dateText;
        badge.banda = label.banda;
    }
    return badge;
}

TypedBadge readTypedBadge(const QString& fieldText, const QString& metodo) {
    TypedBadge badge;
    QString text = fieldText.trimmed();
    if (text.isEmpty())
        return badge;
    if (wholeTextIsBadge(metodo)) {
        badge.key = text;
        badge.banda = Band(Band::Both);
        badge.lookupKey = text;
        return badge;
    }
    // Some keyboard readers drop the badge's leading zero.
    if (text.size() == 11)
        text.prepend(QLatin1Char('0'));
    const LabelBadge label = readLabelBadge(text);
    badge.key = label.key;
    badge.banda = label.banda;
    badge.lookupKey = formattedBadgeNumber(badge.key);
    return badge;
}

std::optional<QChar> acceptedBadgeCharacter(QChar c, bool capturingCommand) {
    constexpr char16_t kCopy = 0x03;
    constexpr char16_t kBackspace = 0x08;
    constexpr char16_t kPaste = 0x16;
    constexpr char16_t kCut = 0x18;
    const char16_t u = c.unicode();
    if (isAsciiDigit(c) || u == u'A' || u == u'B' || u == kCopy || u == kBackspace || u == kPaste ||
        u == kCut)
        return c;
    if (u == u'a' || u == u'b')
        return c.toUpper();
    if (capturingCommand)
        return c;
    return std::nullopt;
}

std::optional<SixCharacterCode> sixCharacterCode(const QString& key) {
    if (key.size() != 6)
        return std::nullopt;
    const QChar action = key.front();
    if (!QStringLiteral("12349").contains(action))
        return std::nullopt;
    return SixCharacterCode{action, key.mid(2, 4)};
}

}  // namespace station
