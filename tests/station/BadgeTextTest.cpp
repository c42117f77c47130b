/*
 * Checks how the text of a badge, whether from a label, the serial reader or the keyboard, becomes
 * a key, a date and a band. The positional layout is four characters of number, eight of date
 * (day, month, year) and an optional half letter in position 13. Method C takes the whole text as
 * the key and always both bands. The remaining tests cover which keystrokes the badge field
 * accepts and how a six-character code splits into action and identifier. The case tables call the
 * reader functions directly, with no database or window.
 */
#include <gtest/gtest.h>

#include "db/AppError.h"
#include "station/BadgeText.h"

namespace {

using station::readSerialBadge;
using station::readTypedBadge;

const QString kPositional = QStringLiteral("N");  // any method but "C"
const QString kWholeText = QStringLiteral("C");
// Comes back as the date only under the whole-text method; a positional packet cut short gives
// "//" rather than falling back to this day.
const QString kStationDate = QStringLiteral("25/05/2024");

// 006105062025A splits into 0061, 05, 06, 2025 and A. The date text is put together without
// checking it, so 31/02/2025 stays readable as text while the date itself is invalid.
TEST(LabelBadge, PositionsGiveNumberDateAndHalf) {
    struct Case {
        const char* text;
        const char* key;
        const char* dateText;
        bool dateValid;
        // The character at position 13 exactly as read, even a digit. The band is derived from it:
        // A or B give that half, anything else or nothing gives AB.
        const char* half;
        const char* banda;
    };
    const Case cases[] = {
        {"006105062025A", "0061", "05/06/2025", true, "A", "A"},
        {"006105062025B", "0061", "05/06/2025", true, "B", "B"},
        {"006105062025", "0061", "05/06/2025", true, "", "AB"},
        // A check digit at 13 is not a half.
        {"0061050620251", "0061", "05/06/2025", true, "1", "AB"},
        {"006131022025A", "0061", "31/02/2025", false, "A", "A"},
        {"12", "12", "//", false, "", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const station::LabelBadge b = station::readLabelBadge(QString::fromLatin1(c.text));
        EXPECT_EQ(b.key, QString::fromLatin1(c.key));
        EXPECT_EQ(b.dateText, QString::fromLatin1(c.dateText));
        EXPECT_EQ(b.date.isValid(), c.dateValid);
        EXPECT_EQ(b.half, QString::fromLatin1(c.half));
        EXPECT_EQ(b.banda.text(), QString::fromLatin1(c.banda));
    }
}

// Separators, control characters and lower-case letters are removed first and positions are
// counted in what remains: 0012/25052024-B becomes 001225052024B, which puts its B at position 13.
// In 0012250520241A the A is only the fourteenth character, so both bands are taken.
TEST(SerialBadge, KeyDateAndBandComeFromTheKeptCharacters) {
    struct Case {
        const char* packet;
        const char* kept;
        const char* key;
        const char* date;
        const char* banda;
    } cases[] = {
        // Position 13 is the digit 1, not a band letter.
        {"0012250520241A", "0012250520241A", "0012", "25/05/2024", "AB"},
        {"0012/25052024-B", "001225052024B", "0012", "25/05/2024", "B"},
        {"\x02"
         "001225052024A\r\n",
         "001225052024A", "0012", "25/05/2024", "A"},
        // Only capitals are band letters.
        {"001225052024b", "001225052024", "0012", "25/05/2024", "AB"},
        // Cut short: the date cannot be a date, which the station reports.
        {"0012", "0012", "0012", "//", "AB"},
        {"1", "1", "1", "//", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packet);
        const auto b = readSerialBadge(QString::fromLatin1(c.packet), kPositional, kStationDate);
        EXPECT_FALSE(b.ignored);
        EXPECT_FALSE(b.command);
        EXPECT_EQ(b.kept, QLatin1String(c.kept));
        EXPECT_EQ(b.key, QLatin1String(c.key));
        EXPECT_EQ(b.dateText, QLatin1String(c.date));
        EXPECT_EQ(b.banda.text(), QLatin1String(c.banda));
    }
}

// The closing B stays in the key instead of choosing a half. No date is read from the text in this
// method, so the station's own date is used.
TEST(SerialBadge, WholeTextMethodTakesEveryKeptCharacterAndBothBands) {
    const auto b = readSerialBadge(QStringLiteral(" 123-456B\r\n"), kWholeText, kStationDate);
    EXPECT_FALSE(b.command);
    EXPECT_EQ(b.key, QStringLiteral("123456B"));
    EXPECT_EQ(b.dateText, kStationDate);
    EXPECT_TRUE(b.banda.isBoth());
}

// A leading X or x does not stop a packet from being a command, as XALTC and xALT+F12-b01 show. No
// key is read from it.
TEST(SerialBadge, PacketStartingWithABandLetterIsACommandPassedOnUnfiltered) {
    for (const char* packet : {"ALTC", "XALTC\r\n", "xALT+F12-b01", "B"}) {
        SCOPED_TRACE(packet);
        const QString text = QString::fromLatin1(packet);
        const auto b = readSerialBadge(text, kPositional, kStationDate);
        EXPECT_TRUE(b.command);
        EXPECT_FALSE(b.ignored);
        // Only the case changes: signs and the line end, which the badge filter would remove, are
        // still in the command text.
        EXPECT_EQ(b.commandText, text.toUpper());
        EXPECT_TRUE(b.key.isEmpty());
    }
}

TEST(SerialBadge, PacketWithNothingKeptIsIgnored) {
    // Lower-case letters are not kept, so a lower-case code is noise too.
    for (const QString& packet :
         {QString(), QStringLiteral("/-. \r\n\t"), QString(500, u'-'), QStringLiteral("xaltc")}) {
        // Shortened so that the packet of 500 dashes does not flood the trace.
        SCOPED_TRACE(packet.left(20).toStdString());
        // The filter comes before the method is considered, so neither method may turn an empty
        // remainder into a key.
        for (const QString& metodo : {kPositional, kWholeText}) {
            const auto b = readSerialBadge(packet, metodo, kStationDate);
            EXPECT_TRUE(b.ignored);
            EXPECT_FALSE(b.command);
            EXPECT_TRUE(b.key.isEmpty());
        }
    }
}

// Of 500 nines the positional method uses the first four as the key, the next eight as the date
// and the thirteenth as the half, which is no band letter. The whole-text method has no limit and
// keeps all 500.
TEST(SerialBadge, LongPacketsAreCutAtTheirPositions) {
    const QString packet = QString(500, u'9');
    const auto positional = readSerialBadge(packet, kPositional, kStationDate);
    EXPECT_EQ(positional.key, QStringLiteral("9999"));
    EXPECT_EQ(positional.dateText, QStringLiteral("99/99/9999"));
    EXPECT_TRUE(positional.banda.isBoth());
    EXPECT_EQ(readSerialBadge(packet, kWholeText, kStationDate).key, packet);
}

// The key is what was read from the text and lookupKey is the form used to search: 12 becomes
// 0012, but under method C both are the same. For the eleven characters 12250520241 a zero is
// first put back in front, giving 012250520241, whose first four characters are 0122; twelve
// characters are taken as they stand.
TEST(TypedBadge, KeyIsSentAsAFourDigitNumber) {
    struct Case {
        const char* typed;
        const char* metodo;
        const char* key;
        const char* banda;
        const char* lookupKey;
    } cases[] = {
        {"12", "N", "12", "AB", "0012"},
        {"  12  ", "N", "12", "AB", "0012"},
        {"001225052024B", "N", "0012", "B", "0012"},
        {"0012250520241", "N", "0012", "AB", "0012"},
        // Eleven characters: the reader dropped the leading zero.
        {"12250520241", "N", "0122", "AB", "0122"},
        {"122505202412", "N", "1225", "AB", "1225"},
        // The whole trimmed text, and never a single band.
        {" 12345678901 ", "C", "12345678901", "AB", "12345678901"},
        {"AB12B", "C", "AB12B", "AB", "AB12B"},
        // Nothing to look up: the empty key says so, the band keeps its default.
        {"   ", "N", "", "AB", ""},
        {"", "C", "", "AB", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto b = readTypedBadge(QString::fromLatin1(c.typed), QString::fromLatin1(c.metodo));
        EXPECT_EQ(b.key, QLatin1String(c.key));
        EXPECT_EQ(b.banda.text(), QLatin1String(c.banda));
        EXPECT_EQ(b.lookupKey, QLatin1String(c.lookupKey));
    }
}

// The check applies to the first four characters after trimming, so 12 4567 is refused for "12 4".
// It demands digits, not merely something that converts to a number: -12 is refused too.
TEST(TypedBadge, KeyThatIsNotANumberIsRefusedWithTheOperatorsMessage) {
    for (const char* typed : {"AB12", "1A", "12 4567", "-12"}) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromLatin1(typed);
        try {
            readTypedBadge(text, kPositional);
            // Reached only when nothing was thrown; without it an accepted key would let the test
            // pass.
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Crachá inválido: ") + text.trimmed().left(4));
        }
    }
}

// While not capturing, a and b are raised to capitals and C, x, the slash and the blank are
// refused. While capturing, F and the dash pass as well, and letters are still raised to capitals.
TEST(BadgeField, AcceptsBadgeCharactersAndEditingKeysOnly) {
    struct Case {
        char16_t typed;
        bool capturing;
        // Empty when the keystroke must be refused.
        std::optional<char16_t> shown;
    } cases[] = {
        {u'7', false, u'7'}, {u'A', false, u'A'}, {u'a', false, u'A'},
        {u'b', false, u'B'}, {u'C', false, {}},   {u'x', false, {}},
        {u'/', false, {}},   {u' ', false, {}},   {0x08, false, 0x08},  // Backspace
        {0x03, false, 0x03}, {0x18, false, 0x18}, {0x16, false, 0x16},  // copy, cut, paste
        {0x01, false, {}},                                              // select all
        {u'F', true, u'F'},  {u'-', true, u'-'},  {u'a', true, u'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        const auto shown = station::acceptedBadgeCharacter(QChar(c.typed), c.capturing);
        // Both sides must agree on whether a character is shown before c.shown is dereferenced
        // below.
        ASSERT_EQ(shown.has_value(), c.shown.has_value());
        if (shown) {
            EXPECT_EQ(shown->unicode(), *c.shown);
        }
    }
}

// In 200123 the 2 is the action and 0123 the identifier; the second character belongs to neither.
TEST(SixCharacterCode, FirstCharacterIsTheActionAndThreeToSixTheIdentifier) {
    const auto code = station::sixCharacterCode(QStringLiteral("200123"));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->action, QLatin1Char('2'));
    EXPECT_EQ(code->identifier, QStringLiteral("0123"));
    EXPECT_EQ(station::sixCharacterCode(QStringLiteral("900000"))->action, QLatin1Char('9'));

    // 500123 has the right length but its first digit is not an accepted action; the others have
    // five, seven and no characters.
    for (const char* key : {"500123", "20012", "2001234", ""}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(station::sixCharacterCode(QString::fromLatin1(key)));
    }
}

}  // namespace
