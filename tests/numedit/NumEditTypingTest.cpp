// What each typed key does to the edit, written as pictures of the edit: "|" is the caret, "[...]"
// the selection (caret at its end unless a "|" stands right before the "[").

#include <gtest/gtest.h>

#include <QStringList>

#include "numedit/NumEditRules.h"

using numedit::EditState;
using numedit::NumEditRules;

namespace {

// Backspace goes through typeKey as a character, like the digits and separators.
constexpr char kBs = '\b';

// Turns a picture into an edit state. The marks never enter the text, so positions count real
// characters only: "1[23]4" gives text "1234", selection start 1, length 2 and cursor 3.
EditState parse(const char* picture) {
    EditState s;
    int caret = -1;
    int start = -1;
    int end = -1;
    for (const QChar c : QString::fromUtf8(picture)) {
        // The text's length before this character is added is also the position of the gap in
        // which a mark stands.
        const int at = static_cast<int>(s.text.size());
        if (c == u'|') {
            caret = at;
        } else if (c == u'[') {
            start = at;
        } else if (c == u']') {
            end = at;
        } else {
            s.text.append(c);
        }
    }
    if (start >= 0) {
        s.selectionStart = start;
        s.selectionLength = end - start;
        // The cursor sits at the start only when "|" was written right there, as in "|[-1]2";
        // otherwise it goes to the end of the selection.
        s.cursor = caret == start ? start : end;
    } else {
        // A picture without brackets needs a "|", or the cursor would stay at -1.
        s.cursor = caret;
        s.selectionStart = caret;
    }
    return s;
}

// The reverse of parse, so a result can be compared as one readable string. A cursor at the end of
// a selection is left unmarked, just as parse assumes it when no "|" is written.
QString picture(const EditState& s) {
    QString out;
    const int end = s.selectionStart + s.selectionLength;
    // Runs one position past the last character, because a caret or a closing bracket can stand
    // after it: "12|" has its caret at 2 in a text of length 2.
    for (int at = 0; at <= s.text.size(); ++at) {
        if (s.selectionLength > 0) {
            if (at == s.selectionStart) {
                out += s.cursor == at ? QStringLiteral("|[") : QStringLiteral("[");
            }
            if (at == end) {
                out += u']';
            }
        } else if (at == s.cursor) {
            out += u'|';
        }
        // The extra last round has a mark to place at most, and no character to copy.
        if (at < s.text.size()) {
            out += s.text[at];
        }
    }
    return out;
}

struct KeyCase {
    // Also becomes part of the test's name, so it must be unique in the table and free of spaces
    // and punctuation.
    const char* name;
    int decimals;
    const char* before;
    char key;
    const char* after;
    bool beep;
};

// GoogleTest finds this through the argument's namespace and shows the case name in its messages;
// without it, the struct would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedKey : public testing::TestWithParam<KeyCase> {};

// Typing '5' into "12,|34" with two decimals gives "12,5|3": the digit goes in at the caret and
// the last one drops out. At "12,34|" there is nothing after the caret to push out, so the key is
// refused. A separator typed in "1|2345" cuts the digits behind it to the allowed number, giving
// "1,|23".
TEST_P(TypedKey, GivesTheExpectedEdit) {
    const KeyCase& c = GetParam();
    const NumEditRules rules(c.decimals, u',', u'.');
    const auto outcome = rules.typeKey(parse(c.before), QChar(QLatin1Char(c.key)));
    // One comparison covers text, caret and selection, so a right text with a misplaced caret
    // still fails.
    EXPECT_EQ(picture(outcome.state), QString::fromUtf8(c.after));
    // The beep marks a refused key, not just an unchanged edit: backspace at the start of "|12"
    // and a minus on "0,0|0" change nothing and stay silent.
    EXPECT_EQ(outcome.beep, c.beep);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, TypedKey, testing::Values(
    // What gets in at all.
    KeyCase{"DigitInserted",              2, "12|",      '3', "123|",     false},
    KeyCase{"DigitReplacesSelection",     2, "[12,30]",  '7', "7|",       false},
    KeyCase{"LetterRefused",              2, "12|",      'a', "12|",      true},
    KeyCase{"SpaceRefused",               2, "1|2",      ' ', "1|2",      true},
    KeyCase{"DotBecomesComma",            2, "12|",      '.', "12,|",     false},
    KeyCase{"DotRefusedWithNoDecimals",   0, "12|",      '.', "12|",      true},
    KeyCase{"CommaRefusedWithNoDecimals", 0, "12|",      ',', "12|",      true},
    KeyCase{"NothingBeforeTheMinus",      2, "|-12",     '5', "|-12",     true},
    KeyCase{"NoBackspaceBeforeTheMinus",  2, "|-12",     kBs, "|-12",     true},
    KeyCase{"SelectionOverTheMinus",      2, "[-1]2",    '5', "5|2",      false},
    KeyCase{"InFrontOfPositive",          2, "|12",      '5', "5|12",     false},
    KeyCase{"BackspaceErases",            2, "12|3",     kBs, "1|3",      false},
    KeyCase{"BackspaceAtStart",           2, "|12",      kBs, "|12",      false},
    KeyCase{"BackspaceErasesSelection",   2, "1[23]4",   kBs, "1|4",      false},
    // "-" flips the sign wherever the caret is.
    KeyCase{"MinusMakesNegative",         2, "1|2,30",   '-', "-1|2,30",  false},
    KeyCase{"MinusMakesPositive",         2, "-1|2,30",  '-', "1|2,30",   false},
    KeyCase{"MinusWithCaretAtStart",      2, "|-12",     '-', "|12",      false},
    KeyCase{"MinusKeepsSelection",        2, "1[2,3]0",  '-', "-1[2,3]0", false},
    KeyCase{"MinusSelectionOverSign",     2, "|[-1]2",   '-', "|[1]2",    false},
    KeyCase{"MinusOnZeroDoesNothing",     2, "0,0|0",    '-', "0,0|0",    false},
    KeyCase{"MinusOnLettersDoesNothing",  2, "ab|",      '-', "ab|",      false},
    KeyCase{"MinusOverAllIsTyped",        2, "[12,30]",  '-', "-|",       false},
    KeyCase{"MinusStartsEmptyEdit",       2, "|",        '-', "-|",       false},
    // The decimal separator is typed once.
    KeyCase{"SeparatorJumpsToDecimals",   2, "1|2,30",   ',', "12,|30",   false},
    KeyCase{"DotJumpsToo",                2, "12,30|",   '.', "12,|30",   false},
    KeyCase{"SeparatorJumpFromSelection", 2, "[12],30",  ',', "12,|30",   false},
    KeyCase{"SeparatorOverAllIsTyped",    2, "[12,30]",  ',', ",|",       false},
    KeyCase{"SeparatorCutsExtraDigits",   2, "1|2345",   ',', "1,|23",    false},
    KeyCase{"SeparatorCutsToDecimals",    3, "1|2345",   ',', "1,|234",   false},
    KeyCase{"SeparatorWithoutCut",        2, "12|34",    ',', "12,|34",   false},
    KeyCase{"SeparatorReplacesSelection", 2, "1[23]45",  ',', "1,|45",    false},
    // A full decimal part does not grow.
    KeyCase{"DigitPushesLastOut",         2, "12,|34",   '5', "12,5|3",   false},
    KeyCase{"DigitPushesOutBeforeLast",   2, "12,3|4",   '5', "12,35|",   false},
    KeyCase{"DigitRefusedAtEnd",          2, "12,34|",   '5', "12,34|",   true},
    KeyCase{"BackspaceAtEnd",             2, "12,34|",   kBs, "12,3|",    false},
    KeyCase{"BackspaceInFullDecimals",    2, "12,3|4",   kBs, "12,|",     false},
    KeyCase{"IntegerPartNotLimited",      2, "1|2,34",   '5', "15|2,34",  false},
    KeyCase{"BeforeSeparatorNotLimited",  2, "12|,34",   '5', "125|,34",  false},
    KeyCase{"DecimalsNotYetFull",         2, "12,3|",    '4', "12,34|",   false},
    KeyCase{"SelectionInFullDecimals",    2, "12,[34]",  '5', "12,5|",    false},
    KeyCase{"NegativeFullDecimals",       2, "-1,23|",   '4', "-1,23|",   true}),
    [](const testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace
