#pragma once
// What the numeric edit accepts and shows, kept apart from the widget so every typing rule can be
// checked without a window: reading a number out of whatever the edit holds, the plain text it
// edits, the grouped text it shows when not focused, and what each typed key does.

#include <QChar>
#include <QLocale>
#include <QString>

namespace numedit {

// The edit's text with its selection and caret. When there is a selection the caret sits at one of
// its ends; selectionStart is meaningful only when selectionLength > 0.
struct EditState {
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;
    int cursor = 0;

    bool operator==(const EditState&) const = default;
};

// The edit after a key: beep is true when the key was refused (the state is then unchanged, or for
// a separator typed again, only the caret moved).
struct KeyOutcome {
    EditState state;
    bool beep = false;
};

class NumEditRules final {
  public:
    static constexpr QChar kBackspace = u'\b';
    // More integer digits than this and the fixed form would print digits a double does not hold.
    static constexpr int kSignificantDigits = 20;

    NumEditRules(int decimals, QChar decimalSeparator, QChar thousandsSeparator);
    // Separators of the given locale (by default the one in force when called).
    static NumEditRules forLocale(int decimals, const QLocale& locale = QLocale());

    int decimals() const { return decimals_; }
    QChar decimalSeparator() const { return decimalSeparator_; }
    QChar thousandsSeparator() const { return thousandsSeparator_; }

    // The number in text: digits and the first decimal separator count, anything else is skipped;
    // a leading "-" negates. Text without digits reads as 0.
    double valueOf(const QString& text) const;

    // value with decimals() decimals and no thousands separators: the text the operator edits.
    QString fixedText(double value) const;

    // As fixedText, with thousands separators in the integer part: the text shown unfocused.
    QString groupedText(double value) const;

    // What typing key does to the edit. key is the character typed (kBackspace for backspace);
    // the normal insertion of an accepted key is part of the outcome.
    KeyOutcome typeKey(const EditState& before, QChar key) const;

  private:
    int decimals_;
    QChar decimalSeparator_;
    QChar thousandsSeparator_;
};

}  // namespace numedit
