// Reading and formatting numbers with the Brazilian separators the plant runs under.

#include <gtest/gtest.h>

#include <cmath>

#include "numedit/NumEditRules.h"

using numedit::NumEditRules;

namespace {

// The arguments after the decimals are the decimal separator, then the thousands separator. The
// reading tests take the default of two decimals; the formatting tests pass their own.
NumEditRules brazilian(int decimals = 2) {
    return NumEditRules(decimals, u',', u'.');
}

struct ReadCase {
    const char* text;
    double value;
};

class ValueOf : public testing::TestWithParam<ReadCase> {};

// Characters that do not count are skipped, not treated as errors. "1,2,3" keeps its first comma
// and drops the second, giving 1.23; "1.5" loses its dot and gives 15; text without digits gives
// 0.
TEST_P(ValueOf, ReadsDigitsAndTheFirstDecimalSeparatorOnly) {
    const ReadCase& c = GetParam();
    const double value = brazilian().valueOf(QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    // -0.0 compares equal to 0.0, so the check above cannot tell them apart. The sign bit can,
    // which matters for "-" and "-0,00".
    EXPECT_FALSE(std::signbit(value) && value == 0.0) << c.text << " reads as -0";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ValueOf, testing::Values(
    ReadCase{"1234,50", 1234.5},
    ReadCase{"1.234,50", 1234.5},  // the grouped display text
    ReadCase{"-12,30", -12.3},
    ReadCase{"abc", 0.0},
    ReadCase{"-", 0.0},
    ReadCase{"", 0.0},
    ReadCase{"-0,00", 0.0},
    ReadCase{"1,2,3", 1.23},
    ReadCase{",5", 0.5},
    ReadCase{"5,", 5.0},
    ReadCase{"12-3", 123.0},       // a minus counts only in front
    ReadCase{" -5", 5.0},
    ReadCase{"1.5", 15.0}));       // "." groups thousands here
// clang-format on

struct FormatCase {
    int decimals;
    double value;
    // Without thousands separators, but still with the decimal comma.
    const char* fixed;
    const char* grouped;
};

class Formats : public testing::TestWithParam<FormatCase> {};

// The two texts are read back and compared with each other, not with the value, because rounding
// loses digits: 1234567.891 is shown as 1234567,89 and reads back as 1234567.89. 0.125 is exact in
// binary, so it is a true half and tests the rounding direction.
TEST_P(Formats, FixedHasNoSeparatorsAndGroupedHasThousands) {
    const FormatCase& c = GetParam();
    const NumEditRules rules = brazilian(c.decimals);
    EXPECT_EQ(rules.fixedText(c.value), QString::fromUtf8(c.fixed));
    EXPECT_EQ(rules.groupedText(c.value), QString::fromUtf8(c.grouped));
    // Both forms read back as the number shown.
    EXPECT_DOUBLE_EQ(rules.valueOf(rules.groupedText(c.value)),
                     rules.valueOf(rules.fixedText(c.value)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, Formats, testing::Values(
    FormatCase{2, 1234.5, "1234,50", "1.234,50"},
    FormatCase{2, 1234567.891, "1234567,89", "1.234.567,89"},
    FormatCase{2, -1234.0, "-1234,00", "-1.234,00"},
    FormatCase{2, -123.0, "-123,00", "-123,00"},  // no separator after the sign
    FormatCase{2, 0.0, "0,00", "0,00"},
    FormatCase{2, -0.001, "0,00", "0,00"},        // no "-0,00"
    FormatCase{2, 0.125, "0,13", "0,13"},         // halves round away from zero
    FormatCase{0, 1000.0, "1000", "1.000"},
    FormatCase{0, 999.0, "999", "999"},
    FormatCase{3, 1.5, "1,500", "1,500"},
    FormatCase{2, 12345678901234.0, "12345678901234,00", "12.345.678.901.234,00"}));
// clang-format on

TEST(NumEditRules, TakesSeparatorsFromTheLocale) {
    const NumEditRules br =
        NumEditRules::forLocale(2, QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(br.decimalSeparator(), u',');
    EXPECT_EQ(br.thousandsSeparator(), u'.');
    EXPECT_EQ(br.groupedText(1234.5), QStringLiteral("1.234,50"));

    // The separators swap roles here, so a comma or dot fixed in the code would pass the Brazilian
    // half and fail this one.
    const NumEditRules us =
        NumEditRules::forLocale(2, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.groupedText(1234.5), QStringLiteral("1,234.50"));
    EXPECT_DOUBLE_EQ(us.valueOf(QStringLiteral("1,234.50")), 1234.5);
}

TEST(NumEditRules, DefaultLocaleIsReadWhenTheRulesAreMade) {
    // A default-constructed QLocale copies the current default. It is taken before the first
    // change because setDefault acts on the whole process, and later tests would otherwise inherit
    // the last locale set.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QChar point = NumEditRules::forLocale(2).decimalSeparator();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The same call as before must now answer with a dot, so the default cannot be remembered from
    // the first call.
    const QChar usPoint = NumEditRules::forLocale(2).decimalSeparator();
    QLocale::setDefault(saved);
    EXPECT_EQ(point, u',');
    EXPECT_EQ(usPoint, u'.');
}

}  // namespace
