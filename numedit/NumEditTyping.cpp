// The typing rules of the numeric edit: only what can form a number gets in, "-" flips the sign
// wherever the caret is, the decimal separator is typed once, and the decimal part never grows past
// the decimals the edit shows.

#include "numedit/NumEditRules.h"

#include <algorithm>

namespace numedit {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int length(const QString& text) {
    return static_cast<int>(text.size());
}

int selectionFrom(const EditState& s) {
    return s.selectionLength > 0 ? s.selectionStart : s.cursor;
}

EditState caretAt(QString text, int cursor) {
    cursor = std::clamp(cursor, 0, length(text));
    return EditState{std::move(text), cursor, 0, cursor};
}

KeyOutcome refused(const EditState& before) {
    return KeyOutcome{before, true};
}

KeyOutcome taken(const EditState& after) {
    return KeyOutcome{after, false};
}

EditState withoutSelection(const EditState& s) {
    if (s.selectionLength <= 0) {
        return caretAt(s.text, s.cursor);
    }
    QString text = s.text;
    text.remove(s.selectionStart, s.selectionLength);
    return caretAt(std::move(text), s.selectionStart);
}

// What a plain edit does with the key: it replaces the selection, or backspace erases the
// selection or the character before the caret.
EditState typedNormally(const EditState& s, QChar key) {
    if (key == NumEditRules::kBackspace) {
        if (s.selectionLength > 0) {
            return withoutSelection(s);
        }
        if (s.cursor == 0) {
            return caretAt(s.text, 0);
        }
        QString text = s.text;
        text.remove(s.cursor - 1, 1);
        return caretAt(std::move(text), s.cursor - 1);
    }
    EditState out = withoutSelection(s);
    out.text.insert(out.cursor, key);
    return caretAt(std::move(out.text), out.cursor + 1);
}

// Moves caret and selection by delta so they stay between the same digits after a sign change.
EditState shifted(QString text, const EditState& s, int delta) {
    const int size = length(text);
    const int start = std::clamp(selectionFrom(s) + delta, 0, size);
    const int end = std::clamp(selectionFrom(s) + s.selectionLength + delta, 0, size);
    const int cursor = std::clamp(s.cursor + delta, 0, size);
    if (end <= start) {
        return caretAt(std::move(text), cursor);
    }
    return EditState{std::move(text), start, end - start, cursor};
}

}  // namespace

KeyOutcome NumEditRules::typeKey(const EditState& before, QChar key) const {
    if (key == u',' || key == u'.') {
        key = decimalSeparator_;
    }
    const QString& text = before.text;
    const int size = length(text);
    const bool nothingSelected = before.selectionLength <= 0;
    // An empty edit counts as all selected, which is how a "-" can start a negative number.
    const bool allSelected = before.selectionLength >= size;
    const double value = valueOf(text);

    const bool accepted =
        isDigit(key) || key == u'-' || key == decimalSeparator_ || key == kBackspace;
    if (!accepted) {
        return refused(before);
    }
    // Nothing may go in front of the minus sign except the sign key itself.
    if (value < 0 && before.cursor == 0 && nothingSelected && key != u'-') {
        return refused(before);
    }
    if (key == decimalSeparator_ && decimals_ == 0) {
        return refused(before);
    }

    if (key == u'-' && !allSelected) {
        if (value > 0) {
            return taken(shifted(QStringLiteral("-") + text, before, 1));
        }
        if (value < 0) {
            return taken(shifted(text.mid(1), before, -1));
        }
        return taken(before);
    }

    const int separatorAt = static_cast<int>(text.indexOf(decimalSeparator_));
    if (key == decimalSeparator_ && !allSelected) {
        if (separatorAt >= 0) {
            return taken(caretAt(text, separatorAt + 1));
        }
        // The digits after the caret become the decimal part: keep only as many as it can hold.
        EditState out = withoutSelection(before);
        if (length(out.text) - out.cursor > decimals_) {
            out.text.truncate(out.cursor + decimals_);
        }
        return taken(typedNormally(out, key));
    }

    const bool decimalsFull = separatorAt >= 0 && nothingSelected && before.cursor > separatorAt &&
                              size - separatorAt - 1 >= decimals_;
    if (decimalsFull) {
        if (before.cursor < size) {
            // The new key pushes the last decimal out. Backspace gets here too, so in the middle
            // of a full decimal part it drops the last decimal as well as the one it erases.
            return taken(typedNormally(caretAt(text.left(size - 1), before.cursor), key));
        }
        if (key != kBackspace) {
            return refused(before);
        }
    }
    return taken(typedNormally(before, key));
}

}  // namespace numedit
