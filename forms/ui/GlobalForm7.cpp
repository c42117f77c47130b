/*
 * Builds the common window frame, a tool bar above an empty client area, and steers the keyboard
 * for whatever derived forms put there. The form filters the events of the whole application:
 * eventFilter picks out key presses aimed at its own widgets and hands them to previewKey, whose
 * answer decides whether the control still gets the key. The filter lasts from constructor to
 * destructor, so the application object must exist before the form and outlive it.
 */
#include "GlobalForm7.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/EditableRecord.h"

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    // A fixed border: the windows have one size, laid out for the line's screens.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowContextHelpButtonHint);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(37);
    // Without this the frame would not paint its palette's window colour, and the white set below
    // would not show.
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    auto* panelLayout = new QVBoxLayout(Panel_ToolBar);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    panelLayout->addWidget(Panel_TopToolBar);

    ToolBar1 = new QWidget(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolLayout_ = new QHBoxLayout(ToolBar1);
    toolLayout_->setContentsMargins(2, 0, 2, 0);
    toolLayout_->setSpacing(0);
    // This stretch stays the last item and keeps the buttons to the left; addToolButton counts on
    // it being there.
    toolLayout_->addStretch();
    panelLayout->addWidget(ToolBar1);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    panelLayout->addWidget(Bevel_Panel);
    outer->addWidget(Panel_ToolBar);

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("clientArea"));
    outer->addWidget(clientArea_, 1);

    // Key preview: every key of this window passes the form first.
    qApp->installEventFilter(this);
}

// The filter goes before the child widgets are destroyed, so events sent during the teardown no
// longer come through this form.
TCF_Global_Form7::~TCF_Global_Form7() {
    qApp->removeEventFilter(this);
}

QToolButton* TCF_Global_Form7::addToolButton(const QString& objectName, const QString& caption,
                                             const QString& hint) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    // Framed and as wide as its caption: side by side, captions without edges read as one.
    const int captionWidth =
        button->fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
    // A caption 40 pixels wide gets the minimum of 70, one of 60 gets 80. The "&" was left out of
    // the measure because it only marks the shortcut letter.
    button->setFixedSize(std::max(70, captionWidth + 20), 26);
    // Inserts just before the closing stretch: the first button finds one item and goes to index
    // 0, the second goes to index 1.
    toolLayout_->insertWidget(toolLayout_->count() - 1, button);
    return button;
}

void TCF_Global_Form7::SetFlagField(db::EditableRecord& record, const QStringList& fields,
                                    unsigned flags) {
    for (const QString& field : fields)
        record.setFlags(field, flags);
}

void TCF_Global_Form7::SetFlagKey(db::EditableRecord& record, const QStringList& keys) {
    record.setKey(keys);
}

bool TCF_Global_Form7::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* target = qobject_cast<QWidget*>(watched);
        // Only keys meant for a control of this window (not of another window or dialog).
        if (target && (target == this || isAncestorOf(target)))
            return previewKey(target, static_cast<QKeyEvent*>(event));
    }
    // A key that a control ignores is passed on by Qt to its parent widget, so previewKey can see
    // the same press again with the parent as target.
    return QDialog::eventFilter(watched, event);
}

bool TCF_Global_Form7::previewKey(QWidget* target, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Enter on the numeric pad carries the keypad modifier, which is masked out here; with Shift,
    // Ctrl or Alt held the key goes on to the control.
    if (event->modifiers() & ~(Qt::KeypadModifier))
        return false;
    // The key may be aimed at a cell editor or other widget inside the grid, so the search climbs
    // from the target up to this form.
    for (QWidget* w = target; w && w != this; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(w)) {
            // In a grid Enter walks the columns of the current row, back to the first.
            const QModelIndex current = grid->currentIndex();
            if (current.isValid() && grid->model()) {
                const int columns = grid->model()->columnCount(current.parent());
                // With 4 columns, column 1 leads to 2 and column 3 back to 0; the row stays the
                // same.
                const int next = columns > 0 ? (current.column() + 1) % columns : 0;
                grid->setCurrentIndex(current.siblingAtColumn(next));
            }
            // Enter is swallowed even when the grid has no current cell, so it does not leave the
            // grid.
            return true;
        }
    }
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        // A focused button takes Enter as its click, as the operators expect.
        button->click();
        return true;
    }
    focusNextChild();
    // Swallowing the key also keeps QDialog from taking Enter as a press of its default button.
    return true;
}

void TCF_Global_Form7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a window without a parent is centred, and only on its first show, so showing it again
    // does not centre it anew. The frame is measured with its borders because move() places the
    // outer corner: a frame 800 wide on an area 1280 wide starts at 240.
    if (!centred_ && !parentWidget()) {
        centred_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}
