/*
 * Builds the window that the simple and the report search share: a filter panel, a grid over
 * SearchRowsModel, and the buttons and menu entries. Derived windows call setStyle and
 * fillFilterPanel before exec, hand their rows to model_ and then call rowsChanged. Search
 * requests from the button, F3 or Enter in the text box end in the virtual localizar, and choice
 * collects what the panel holds. Accepting only closes the dialog; the derived window reads the
 * answer through currentRow afterwards.
 */
#include "SearchDialogBase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "SearchRowsModel.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "forms/ui/OperatorBox.h"
#include "search/SearchRows.h"

// Qt keeps override cursors on a stack, so each one set must be restored once. Tying the pair to
// an object's lifetime restores the cursor when a query throws as well.
WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

SearchDialogBase::SearchDialogBase(db::Database& database, QWidget* parent)
    : TCF_Single_Form7(parent), database_(database) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);

    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    connect(B_OK, &QToolButton::clicked, this, &QDialog::accept);
    connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);
    connect(B_Localiza, &QToolButton::clicked, this, [this] { localizar(); });

    // Type and order matter here: the report window casts this layout back to QVBoxLayout and
    // inserts its own panel at index 1, between pnlPesquisa and the grid.
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);

    pnlPesquisa = new QWidget(clientArea());
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    auto* panel = new QVBoxLayout(pnlPesquisa);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QHBoxLayout;
    Word_Search = new QLineEdit(pnlPesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(pnlPesquisa);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(pnlPesquisa);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(search::searchOperators());
    // Holds only until fillFilterPanel picks the operator.
    ComboBox2->setCurrentIndex(2);
    fields->addWidget(Word_Search, 1);
    fields->addWidget(ComboBox1);
    fields->addWidget(ComboBox2);
    panel->addLayout(fields);
    auto* rules = new QHBoxLayout;
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), pnlPesquisa);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // Radio buttons with the same parent exclude one another, so one rule is in force at a time;
    // caseRule falls back to this one.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), pnlPesquisa);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), pnlPesquisa);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    rules->addWidget(RadioMaiuscula);
    rules->addWidget(RadioMinuscula);
    rules->addWidget(RadioIdentico);
    rules->addStretch();
    panel->addLayout(rules);
    layout->addWidget(pnlPesquisa);
    // Only the button needs text. Enter and F3 still reach localizar with an empty box, which is
    // how the simple search drops its filter and lists everything again.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });

    model_ = new SearchRowsModel(this);
    grdMain = new QTableView(clientArea());
    grdMain->setObjectName(QStringLiteral("grdMain"));
    grdMain->setModel(model_);
    grdMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMain->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMain->verticalHeader()->hide();
    // One line per row, the last column taking the room left: a description wrapped into a
    // narrow column loses its end while the rest of the grid stays empty.
    grdMain->setWordWrap(false);
    grdMain->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdMain, 1);
    connect(grdMain, &QTableView::doubleClicked, this, [this] { gridDoubleClicked(); });

    Localizar1 = new QAction(QStringLiteral("&Localizar"), this);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    connect(Localizar1, &QAction::triggered, this, [this] { localizar(); });
    // Belonging to the dialog itself lets the action's F3 work while the popup menu is closed.
    addAction(Localizar1);
    // Enter and Esc are the grid's and the dialog's own keys; the menu only names them.
    OK1 = new QAction(QStringLiteral("OK"), this);
    OK1->setObjectName(QStringLiteral("OK1"));
    connect(OK1, &QAction::triggered, this, &QDialog::accept);
    Cancela1 = new QAction(QStringLiteral("Cancela"), this);
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    const QList<QAction*> existing = Main_PopupMenu->actions();
    // Inserting before the first inherited entry puts these three on top; with an empty menu the
    // null pointer makes insertActions append them.
    QAction* first = existing.isEmpty() ? nullptr : existing.first();
    Main_PopupMenu->insertActions(first, {OK1, Cancela1, Localizar1});
}

search::Comparison SearchDialogBase::Predicado(const QString& operador,
                                               const QString& valor) const {
    return search::predicado(operador, valor, caseRule(), connection().dialect());
}

// Disabling the action also stops its F3 shortcut, which hiding the panel would not do. showEvent
// reads style_ to place the focus, so the style must be set before the window is shown.
void SearchDialogBase::setStyle(pgStyle style) {
    style_ = style;
    const bool panel = style == pgWordSearch;
    pnlPesquisa->setVisible(panel);
    B_Localiza->setVisible(panel);
    Localizar1->setEnabled(panel);
}

void SearchDialogBase::fillFilterPanel(const QStringList& fields, const QStringList& offered,
                                       int defaultField, int defaultOperator) {
    ComboBox1->clear();
    // Each item shows the display name but carries the field as reported: codigo reads CODIGO in
    // the list, while choice hands on codigo.
    for (const QString& field : offered)
        ComboBox1->addItem(search::displayName(field), field);
    ComboBox1->setCurrentIndex(search::initialColumn(fields, offered, defaultField));
    const int operators = ComboBox2->count();
    // Position 3 selects index 2; 0 or a position past the end selects the first operator.
    ComboBox2->setCurrentIndex(
        defaultOperator >= 1 && defaultOperator <= operators ? defaultOperator - 1 : 0);
}

search::CaseRule SearchDialogBase::caseRule() const {
    if (RadioMinuscula->isChecked())
        return search::CaseRule::Lower;
    if (RadioIdentico->isChecked())
        return search::CaseRule::Identical;
    return search::CaseRule::Upper;
}

search::FilterChoice SearchDialogBase::choice() const {
    return {ComboBox1->currentData().toString(), ComboBox2->currentText(), Word_Search->text(),
            caseRule()};
}

void SearchDialogBase::rowsChanged() {
    // Visibility is set both ways for each column, since the next statement may have another field
    // where ROWID was.
    for (int c = 0; c < model_->columnCount(); ++c)
        grdMain->setColumnHidden(c, search::isRowIdField(model_->fieldNameAt(c)));
    grdMain->resizeColumnsToContents();
    // Making the first row current lets OK or Enter answer without a click. An empty list has no
    // row to select, and currentRow then reports -1.
    if (model_->rowCount() > 0)
        grdMain->selectRow(0);
}

int SearchDialogBase::currentRow() const {
    const QModelIndex current = grdMain->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SearchDialogBase::showError(const QString& message) {
    showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), message);
}

bool SearchDialogBase::previewKey(QWidget* target, QKeyEvent* event) {
    // The keypad's Enter arrives with KeypadModifier, so that one is tolerated; with Shift or Ctrl
    // held the key goes on to the base class.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(event->modifiers() & ~Qt::KeypadModifier);
    if (enter && target == Word_Search) {
        localizar();
        // localizar may have accepted the window on a single row, so the focus moves only if it is
        // still visible. With the grid focused, a second Enter accepts the current row.
        if (isVisible() && model_->rowCount() > 0)
            grdMain->setFocus();
        return true;
    }
    // Key events may be aimed at a child of the grid, such as its viewport, so those count as the
    // grid too.
    if (enter && (target == grdMain || grdMain->isAncestorOf(target))) {
        accept();
        return true;
    }
    return TCF_Single_Form7::previewKey(target, event);
}

void SearchDialogBase::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    if (style_ == pgWordSearch) {
        Word_Search->setFocus();
        // Text left from an earlier use is selected, so typing replaces it.
        Word_Search->selectAll();
    } else {
        grdMain->setFocus();
    }
}
