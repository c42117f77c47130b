// Oracle's number and date format models as the label layouts use them, checked against what
// Oracle prints for the same value and model.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QString>
#include <limits>

#include "db/DbError.h"
#include "db/OracleFormat.h"

using namespace db::oracle;

namespace {

// Reads a case's value from text so that it stays exactly the decimal written; a double cannot
// hold 2.675. Text that does not parse fails the test and is named in the message.
Decimal number(const char* text) {
    bool ok = false;
    const Decimal d = decimalFromText(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok) << text;
    return d;
}

// Decimal mark first, group mark second. A default NumericChars is the other way round, as the
// cases with brazil false show.
const NumericChars kBrazil{QLatin1Char(','), QLatin1Char('.')};

struct NumberCase {
    const char* value;
    const char* model;
    bool brazil;
    const char* expected;
};

// Without FM the width is fixed: one character per model position, plus one for the sign unless S
// or MI supplies it. 999G990D00 has ten positions, so 1.234,50 gets three leading blanks to fill
// eleven.
TEST(OracleFormatTest, NumberModels) {
    // A number that does not fit prints as # over the full width, judged after rounding: 99.995 in
    // 99D99 becomes 100.00, one digit too many, and gives six. A 0 forces digits from its place
    // onwards, so 5 in 9099 prints 005.
    const NumberCase cases[] = {
        {"1234.5", "FM999G990D00", true, "1.234,50"},
        {"1234.5", "999G990D00", true, "   1.234,50"},
        {"1234.5", "999G990D00", false, "   1,234.50"},
        {"-1234.567", "9G999D99", false, "-1,234.57"},
        {"1234.5", "9,999.99", true, " 1,234.50"},  // '.' and ',' are themselves, not NLS
        {"5", "0000", false, " 0005"},
        {"5", "FM0000", false, "0005"},
        {"-5", "0000", false, "-0005"},
        {"5", "9099", false, "  005"},
        {"0", "999", false, "   0"},
        {"0", "99.99", false, "   .00"},
        {"0", "90.99", false, "  0.00"},
        {"-0.1", "99.99", false, "  -.10"},
        {"-0.1", "90.99", false, " -0.10"},
        {"2.675", "FM0D00", true, "2,68"},  // decimal rounding, half away from zero
        {"-2.5", "FM9", false, "-3"},
        {"9.995", "FM90D00", false, "10.00"},
        {"-0.001", "FM0D00", false, "0.00"},  // rounds to zero: no sign
        {"1", "FM9.99", false, "1."},
        {"1.5", "FM9.990", false, "1.500"},
        {"12", "FM999G999", false, "12"},
        {"12", "999G999", false, "      12"},
        {"12345", "999", false, "####"},
        {"99.995", "99D99", false, "######"},
        {"5", "S99", false, " +5"},
        {"-5", "99S", false, " 5-"},
        {"5", "99MI", false, " 5 "},
        {"-5", "FM99MI", false, "5-"},
        {"1234.5", "fm999g990d00", true, "1.234,50"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(formatNumber(number(c.value), QLatin1String(c.model),
                               c.brazil ? kBrazil : NumericChars{}),
                  QLatin1String(c.expected))
            << c.value << " " << c.model;
    }
}

TEST(OracleFormatTest, NumbersFromMachineValuesAndTheirShortestText) {
    // The double sum is slightly above 0.3; rounding to the model's two decimals hides the
    // difference.
    EXPECT_EQ(formatNumber(decimalFromDouble(0.1 + 0.2), QStringLiteral("FM0D00")),
              QStringLiteral("0.30"));
    EXPECT_EQ(numberToText(decimalFromDouble(1234.5), kBrazil), QStringLiteral("1234,5"));
    EXPECT_EQ(numberToText(decimalFromDouble(-0.5)), QStringLiteral("-.5"));
    // Very large and very small values are written out in full, never with an exponent.
    EXPECT_EQ(numberToText(decimalFromDouble(1e20)), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(numberToText(decimalFromDouble(1.5e-7)), QStringLiteral(".00000015"));
    EXPECT_EQ(numberToText(decimalFromInt(0)), QStringLiteral("0"));
    // The smallest qint64 has no positive counterpart in 64 bits, so getting its digits by plain
    // negation would overflow.
    EXPECT_EQ(numberToText(decimalFromInt(std::numeric_limits<qint64>::min())),
              QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(formatNumber(decimalFromInt(-42), QStringLiteral("FM0000")), QStringLiteral("-0042"));
    // Starts as true, so the first check proves that decimalFromText clears it.
    bool ok = true;
    decimalFromText(QStringLiteral("12a"), &ok);
    EXPECT_FALSE(ok);
    decimalFromText(QStringLiteral("."), &ok);
    EXPECT_FALSE(ok);
}

TEST(OracleFormatTest, InvalidNumberModelsAndNlsSettingsAreNamedInTheError) {
    // Each model breaks one rule: an unknown letter, two decimal marks, a group mark before any
    // digit or after the decimal mark, no digit at all, a sign between digits, two signs, or a
    // digit after MI.
    for (const char* model : {"X99", "99D99D9", "G999", "9D9G9", "FM", "9S9", "S99MI", "99MI9"}) {
        try {
            formatNumber(decimalFromInt(1), QLatin1String(model));
            ADD_FAILURE() << "accepted " << model;
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01481")));
            EXPECT_TRUE(e.message().contains(QLatin1String(model))) << e.message().toStdString();
        }
    }
    // Outer blanks and lower case are accepted, and the first quoted character is the decimal
    // mark.
    EXPECT_EQ(parseNlsNumericCharacters(QStringLiteral(" nls_numeric_characters = '.,' ")).decimal,
              QLatin1Char('.'));
    // Refused are the same mark twice, another setting's name, a digit as a mark, and one mark
    // instead of two.
    for (const char* nls : {"NLS_NUMERIC_CHARACTERS=',,'", "NLS_DATE_LANGUAGE=ENGLISH",
                            "NLS_NUMERIC_CHARACTERS='1.'", "NLS_NUMERIC_CHARACTERS=','"}) {
        EXPECT_THROW(parseNlsNumericCharacters(QLatin1String(nls)), db::DbError) << nls;
    }
    EXPECT_THROW(decimalFromDouble(std::numeric_limits<double>::infinity()), db::DbError);
}

TEST(OracleFormatTest, DateModels) {
    // Day, month, hour and minutes below ten show whether zeros are kept, and 14 and 0 hours test
    // both ends of the 12-hour clock: 02 PM and 12 am.
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QDateTime midnight(QDate(2024, 9, 1), QTime(0, 0, 0));
    // Names follow the case of the model, as in MON, Mon and mon. Full names are padded to nine
    // characters, the length of the longest, unless FM is on: March gets four blanks. D counts
    // from Sunday as 1.
    const struct {
        QDateTime value;
        const char* model;
        const char* expected;
    } cases[] = {
        {afternoon, "DD/MM/YYYY", "05/03/2024"},
        {afternoon, "DD/MM/YY HH24:MI:SS", "05/03/24 14:07:09"},
        {afternoon, "FMDD/MM/YYYY", "5/3/2024"},  // FM holds for the rest of the model
        {afternoon, "FMDD/FMMM/YYYY", "5/03/2024"},
        {afternoon, "HH:MI AM", "02:07 PM"},
        {midnight, "HH12 am", "12 am"},
        {afternoon, "DD-MON-YYYY", "05-MAR-2024"},
        {afternoon, "Dy, DD \"de\" Month", "Tue, 05 de March    "},
        {midnight, "FMDay, Month DD", "Sunday, September 1"},
        {midnight, "day mon D", "sunday    sep 1"},
        {afternoon, "YYYY.MM.DD;HH24", "2024.03.05;14"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDate(c.value, QLatin1String(c.model)), QLatin1String(c.expected))
            << c.model;
    // "ß" upper-cases to "SS" but is no seconds element.
    for (const char* model : {"DD/QQ/YYYY", "DD \"open", "YYY", "DD \u00df"}) {
        try {
            // fromUtf8 is needed for the last model; read as Latin-1, its two bytes would become
            // two other characters.
            formatDate(afternoon, QString::fromUtf8(model));
            ADD_FAILURE() << "accepted " << model;
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-01821")));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(model)));
        }
    }
}

// Found by fuzzing: no date has month 0, and its name lies before the table.
TEST(OracleFormatTest, NoDateIsRefusedNotFormatted) {
    // A default QDateTime is invalid. Both models look up a month name, one short and one full.
    EXPECT_THROW(formatDate(QDateTime(), QStringLiteral("DD-MON-YYYY")), db::DbError);
    EXPECT_THROW(formatDate(QDateTime(), QStringLiteral("Month")), db::DbError);
}

// The last argument pads on the left. Cutting keeps the first characters on either side, so abcdef
// at width 3 is abc both times.
TEST(OracleFormatTest, PaddingCutsLongTextAndGivesNullForNoWidth) {
    const QString space = QStringLiteral(" ");
    EXPECT_EQ(padText(QStringLiteral("abc"), 5, space, false), QStringLiteral("abc  "));
    EXPECT_EQ(padText(QStringLiteral("abcdef"), 3, space, false), QStringLiteral("abc"));
    EXPECT_EQ(padText(QStringLiteral("abcdef"), 3, space, true), QStringLiteral("abc"));
    // Five places are free, so the fill is repeated and then cut: xyz, then xy.
    EXPECT_EQ(padText(QStringLiteral("ab"), 7, QStringLiteral("xyz"), true),
              QStringLiteral("xyzxyab"));
    EXPECT_EQ(padText(QString(), 2, space, false), QStringLiteral("  "));
    EXPECT_TRUE(padText(QStringLiteral("abc"), 0, space, false).isNull());
    EXPECT_TRUE(padText(QStringLiteral("abc"), 5, QString(), false).isNull());
}

}  // namespace
