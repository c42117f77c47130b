#include "numedit/ui/NumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// QLineEdit keeps this much room inside its contents rectangle; the unfocused display keeps the
// same so the digits do not jump sideways when the focus comes in.
constexpr int kInnerMargin = 2;

// Window switches and pop-up menus take the focus away without the operator leaving the control:
// they neither check the range nor, on return, rewrite the text.
bool staysInControl(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

numedit::NumEditRules TNumEdit::rules() const {
    return numedit::NumEditRules::forLocale(decimals_, QLocale());
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    QLineEdit::setAlignment(alignment);
    selectAllIfFocused();
}

void TNumEdit::setDecimals(int decimals) {
    const double current = value();
    decimals_ = std::clamp(decimals, 0, 255);
    setValue(current);
}

void TNumEdit::setShowSeparator(bool show) {
    showSeparator_ = show;
    update();
}

double TNumEdit::value() const {
    return rules().valueOf(text());
}

void TNumEdit::setValue(double value) {
    setText(rules().fixedText(value));
    selectAllIfFocused();
    update();
}

QString TNumEdit::shownText() const {
    if (hasFocus()) {
        return text();
    }
    const numedit::NumEditRules r = rules();
    return showSeparator_ ? r.groupedText(value()) : r.fixedText(value());
}

bool TNumEdit::inRange() const {
    if (minValue_ == 0.0 && maxValue_ == 0.0) {
        return true;
    }
    const double v = value();
    return minValue_ <= v && v <= maxValue_;
}

void TNumEdit::selectAllIfFocused() {
    if (hasFocus()) {
        selectAll();
    }
}

void TNumEdit::beep() const {
    if (beep_) {
        beep_();
    } else {
        QApplication::beep();
    }
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    // Coming back from another window or a pop-up is not entering the control again; the first
    // activation of the window is.
    if (hadFocus_ && staysInControl(event->reason())) {
        QLineEdit::focusInEvent(event);
        return;
    }
    hadFocus_ = true;
    setText(rules().fixedText(value()));
    QLineEdit::focusInEvent(event);
    selectAll();
    // The press that brought the focus comes next and would place the caret; it selects all
    // instead.
    selectOnNextPress_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    selectOnNextPress_ = false;
    // Taking the focus back below makes Qt send a focus-out to the control that was about to get
    // it without ever giving it a focus-in. Only a control that really had the focus checks its
    // range, or two out-of-range edits would hand the focus back and forth for ever.
    if (!hadFocus_ || staysInControl(event->reason())) {
        QLineEdit::focusOutEvent(event);
        update();
        return;
    }
    // A control being hidden or disabled cannot keep the focus.
    if (inRange() || !isVisible() || !isEnabled()) {
        hadFocus_ = false;
        QLineEdit::focusOutEvent(event);
        update();
        return;
    }
    if (onOutOfRange_) {
        onOutOfRange_();
    } else {
        beep();
    }
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    if (selectOnNextPress_ && event->button() == Qt::LeftButton) {
        selectOnNextPress_ = false;
        selectAll();
        event->accept();
        return;
    }
    selectOnNextPress_ = false;
    QLineEdit::mousePressEvent(event);
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    // Shortcuts (copy, cut, paste, undo, word moves) and keys that type nothing keep QLineEdit's
    // handling; only typed characters and backspace go through the number rules.
    const bool command =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    const bool backspace = event->key() == Qt::Key_Backspace && !command;
    const QString typed = event->text();
    const bool character = typed.size() == 1 && typed.front().isPrint() && !command;
    if (isReadOnly() || (!backspace && !character)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const numedit::EditState before{text(), start, selectionLength(), cursorPosition()};
    const numedit::KeyOutcome outcome =
        rules().typeKey(before, backspace ? numedit::NumEditRules::kBackspace : typed.front());
    if (outcome.beep) {
        beep();
    }
    applyState(outcome.state);
    event->accept();
}

void TNumEdit::applyState(const numedit::EditState& state) {
    if (state.text != text()) {
        // insert() over the whole text keeps the change undoable and signals textEdited, as
        // typing does; setText() would do neither.
        selectAll();
        insert(state.text);
    }
    if (state.selectionLength <= 0) {
        setCursorPosition(state.cursor);
    } else if (state.cursor == state.selectionStart) {
        setSelection(state.selectionStart + state.selectionLength, -state.selectionLength);
    } else {
        setSelection(state.selectionStart, state.selectionLength);
    }
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // Frame and background as the style draws any line edit, in the control's colours.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins()).adjusted(kInnerMargin, 0, -kInnerMargin, 0);
    painter.setClipRect(area);

    Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if ((align & Qt::AlignVertical_Mask) == 0) {
        align |= Qt::AlignVCenter;
    }
    painter.setFont(font());
    // The palette's current group is the disabled one while the control is disabled: grey text.
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area, static_cast<int>(align), shownText());
}
