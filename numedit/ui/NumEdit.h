#pragma once
// The single-line edit for numbers: it takes only what can form a number with a fixed count of
// decimals, shows the value with thousands separators while it does not have the focus, and can
// refuse to let the focus go while the value is out of range. Separators are the default locale's.
//
// The unfocused display is painted, not swapped into the text: text() stays the plain fixed-point
// text at all times, so code that reads it (messages quoting the number, exit checks) and the
// edit's undo and change signals never see the grouped form, and leaving or entering the control
// causes no text change of its own beyond rewriting the value on entry.

#include <QLineEdit>
#include <functional>

#include "numedit/NumEditRules.h"

class TNumEdit final : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ value WRITE setValue)

  public:
    using Handler = std::function<void()>;

    explicit TNumEdit(QWidget* parent = nullptr);

    // Hides QLineEdit's setter so a focused edit selects all after a change, as after every other
    // change of what it shows. The alignment itself is QLineEdit's; calling the base only skips
    // the selection.
    void setAlignment(Qt::Alignment alignment);

    int decimals() const { return decimals_; }
    // Rewrites the text from the value with the new count of decimals.
    void setDecimals(int decimals);

    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }

    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);

    // Read from the text each time, so whatever was typed or pasted counts.
    double value() const;
    // The text becomes the fixed-point form; a focused edit selects it all.
    void setValue(double value);

    // Called when the focus tries to leave with the value out of range; without it the edit beeps.
    void setOnOutOfRange(Handler handler) { onOutOfRange_ = std::move(handler); }
    const Handler& onOutOfRange() const { return onOutOfRange_; }

    // How a refused key or range sounds; QApplication::beep unless replaced.
    void setBeep(Handler beep) { beep_ = std::move(beep); }

    // What the operator sees now: the text while focused, the formatted value otherwise.
    QString shownText() const;

    // Min and max both 0 means no range; otherwise both bounds are inclusive.
    bool inRange() const;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    numedit::NumEditRules rules() const;
    void applyState(const numedit::EditState& state);
    void selectAllIfFocused();
    void beep() const;

    int decimals_ = 2;
    double maxValue_ = 0.0;
    double minValue_ = 0.0;
    bool showSeparator_ = true;
    bool hadFocus_ = false;
    bool selectOnNextPress_ = false;
    Handler onOutOfRange_;
    Handler beep_;
};
