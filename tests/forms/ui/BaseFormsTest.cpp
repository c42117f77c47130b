// The keyboard rules every window shares.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/ui/SingleForm7.h"

namespace {

// A window with two edits, a button and a grid, enough to show how Enter behaves on each kind of
// control. The widgets are children of the client area and are freed with it, so the pointers need
// no delete.
struct Form : TCF_Single_Form7 {
    Form() {
        auto* layout = new QVBoxLayout(clientArea());
        first = new QLineEdit(clientArea());
        second = new QLineEdit(clientArea());
        button = new QPushButton(QStringLiteral("Botão"), clientArea());
        grid = new QTableView(clientArea());
        model.setRowCount(2);
        model.setColumnCount(3);
        grid->setModel(&model);
        // The casts give the list a single element type, without which it could not be deduced.
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(button), static_cast<QWidget*>(grid)})
            layout->addWidget(w);
    }
    QLineEdit* first;
    QLineEdit* second;
    QPushButton* button;
    QTableView* grid;
    QStandardItemModel model;
};

TEST(BaseForms, EnterMovesToTheNextControlAndAlongTheGridRow) {
    Form form;
    form.show();
    form.activateWindow();
    // Focus checks hold only in an active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_TRUE(form.second->hasFocus());

    // On a button Enter presses it instead of moving on.
    QSignalSpy clicks(form.button, &QPushButton::clicked);
    form.button->setFocus();
    QTest::keyClick(form.button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);

    form.grid->setFocus();
    // Starts in the middle of three columns: Enter goes from column 1 to 2, then wraps to 0 of the
    // same row, and the focus stays in the grid.
    form.grid->setCurrentIndex(form.model.index(1, 1));
    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->currentIndex(), form.model.index(1, 2));
    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->currentIndex(), form.model.index(1, 0));
    EXPECT_TRUE(form.grid->hasFocus());
}

TEST(BaseForms, SairAndCtrlF4CloseAndTheSearchItemsStayHidden) {
    Form form;
    form.show();
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    // A child of a hidden window is also reported as not visible, so this is checked while the
    // form is shown.
    EXPECT_FALSE(form.Localizar->isVisible());
    EXPECT_FALSE(form.LimparFiltro->isVisible());
    form.B_Sair->click();
    EXPECT_FALSE(form.isVisible());

    // The form lives on the stack and closing only hides it, so it can be shown again for the
    // second way out.
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
