// The real control in a window with a second edit to move the focus to, driven by key and mouse
// events, under the Brazilian separators ("," decimal, "." thousands).

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "numedit/ui/NumEdit.h"

namespace {

class NumEditWindow : public testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setBeep([this] { ++beeps; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(other->hasFocus());
    }

    void TearDown() override { QLocale::setDefault(savedLocale); }

    // Enters the edit the way the keyboard does.
    void enterEdit() {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // Tab from the edit, as the operator leaves it.
    void leaveEdit() { QTest::keyClick(edit, Qt::Key_Tab); }

    QImage shot() const { return edit->grab().toImage(); }

    const QLocale savedLocale;
    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
};

TEST_F(NumEditWindow, ShowsGroupedValueUnfocusedAndPlainTextSelectedWhenEntered) {
    edit->setValue(1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->shownText(), QStringLiteral("1.234,50"));

    enterEdit();
    EXPECT_EQ(edit->shownText(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234,50"));

    edit->setShowSeparator(false);
    leaveEdit();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->shownText(), QStringLiteral("1234,50"));
}

TEST_F(NumEditWindow, EnteringRewritesWhateverWasThereAsTheValue) {
    edit->setText(QStringLiteral("-"));
    EXPECT_EQ(edit->value(), 0.0);
    EXPECT_EQ(edit->shownText(), QStringLiteral("0,00"));
    edit->setText(QStringLiteral("x1.5y,25"));
    enterEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("15,25"));

    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("15")) << "a focused edit selects all on change";
}

TEST_F(NumEditWindow, PaintsTheFormattedValueWhileUnfocused) {
    edit->setValue(1234.5);
    const QImage grouped = shot();
    edit->setShowSeparator(false);
    const QImage plain = shot();
    EXPECT_NE(grouped, plain);

    // Unfocused, the text itself does not matter: only the number it reads as.
    edit->setText(QStringLiteral("1234,5"));
    EXPECT_EQ(shot(), plain);
}

TEST_F(NumEditWindow, DisabledValueIsDrawnInTheDisabledTextColour) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Active, QPalette::Text, Qt::red);
    palette.setColor(QPalette::Inactive, QPalette::Text, Qt::red);
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::blue);
    edit->setPalette(palette);
    edit->setValue(8888888.0);

    const auto countPixels = [](const QImage& image, auto isColour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += isColour(image.pixelColor(x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    const auto reddish = [](QColor c) { return c.red() > 180 && c.blue() < 90 && c.green() < 90; };
    const auto bluish = [](QColor c) { return c.blue() > 180 && c.red() < 90 && c.green() < 90; };

    const QImage enabled = shot();
    EXPECT_GT(countPixels(enabled, reddish), 0);
    EXPECT_EQ(countPixels(enabled, bluish), 0);

    edit->setEnabled(false);
    const QImage disabled = shot();
    EXPECT_EQ(countPixels(disabled, reddish), 0);
    EXPECT_GT(countPixels(disabled, bluish), 0);
}

TEST_F(NumEditWindow, TypedKeysFollowTheNumberRules) {
    edit->setValue(12.3);
    enterEdit();
    edit->setCursorPosition(1);

    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("-12,30"));
    EXPECT_EQ(edit->cursorPosition(), 2) << "caret stays between 1 and 2";

    QTest::keyClick(edit, '.');
    EXPECT_EQ(edit->cursorPosition(), 4) << "caret jumps past the existing separator";

    QTest::keyClick(edit, '7');
    EXPECT_EQ(edit->text(), QStringLiteral("-12,73"));
    EXPECT_EQ(edit->cursorPosition(), 5);
    EXPECT_EQ(beeps, 0);

    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "4x");
    EXPECT_EQ(edit->text(), QStringLiteral("-12,73"));
    EXPECT_EQ(beeps, 2);

    // A rule's change is an ordinary edit step: undo brings back the text before the sign change.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12,30"));
    EXPECT_DOUBLE_EQ(edit->value(), 12.3);
}

TEST_F(NumEditWindow, DotIsRefusedWithNoDecimals) {
    edit->setDecimals(0);
    edit->setValue(12);
    enterEdit();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, '.');
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(beeps, 1);
}

TEST_F(NumEditWindow, ReadOnlyEditTakesNoRule) {
    edit->setValue(12.3);
    edit->setReadOnly(true);
    enterEdit();
    edit->setCursorPosition(1);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("12,30"));
}

TEST_F(NumEditWindow, OutOfRangeKeepsTheFocusAndSelectsAll) {
    edit->setMinValue(1);
    edit->setMaxValue(10);
    edit->setValue(11);
    enterEdit();
    edit->setCursorPosition(1);

    leaveEdit();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(other->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("11,00"));
    EXPECT_EQ(beeps, 1);
    // Keys sent to the window, not to the edit, land in it: the focus really came back.
    QTest::keyClick(window.windowHandle(), Qt::Key_7);
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    edit->setValue(11);

    // A mouse click on the other control is refused the same way, through the handler this time.
    int calls = 0;
    edit->setOnOutOfRange([&calls] { ++calls; });
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(beeps, 1) << "the handler replaces the beep";

    edit->setValue(10);
    leaveEdit();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(calls, 1);
}

TEST_F(NumEditWindow, NoRangeWhenBothBoundsAreZero) {
    edit->setValue(-99999);
    enterEdit();
    leaveEdit();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(beeps, 0);
}

// Taking the focus back sends the control that was about to get it a focus-out it never had the
// focus for; a second out-of-range edit must not take that as its own exit.
TEST_F(NumEditWindow, TwoOutOfRangeEditsDoNotFightOverTheFocus) {
    auto* second = new TNumEdit(&window);
    window.layout()->addWidget(second);
    second->show();
    int secondBeeps = 0;
    second->setBeep([&secondBeeps] { ++secondBeeps; });
    second->setMinValue(1);
    second->setMaxValue(10);  // empty: reads 0, out of range
    edit->setMinValue(1);
    edit->setMaxValue(10);
    edit->setValue(11);
    QWidget::setTabOrder(edit, second);
    enterEdit();

    leaveEdit();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(secondBeeps, 0);

    edit->setValue(5);
    leaveEdit();
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(NumEditWindow, ClickIntoUnfocusedEditSelectsAll) {
    edit->setValue(1234.5);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 8, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234,50"));

    // Once inside, a click places the caret as in any edit.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 8, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

}  // namespace
