/*
 * Asks for a layout number, a label count and, once ports have been added, a printer port. The
 * number goes through LayoutChoice::check when the focus leaves its field, when it comes from the
 * search and when cancelling from inside the field; OK uses LayoutChoice::confirm, which also
 * hears about the port. Both kinds of answer end in showAnswer, which shows the description or
 * hands the message to refuse. The flag checking_ links refuse and eventFilter, so that the
 * message box taking the focus does not start another check.
 */
#include "ClassificacaoFinalLayout.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "forms/ui/OperatorBox.h"
#include "numedit/ui/NumEdit.h"
#include "search/ui/PesquisaGlobal7.h"

TF_ClassificacaoFinalLayout::TF_ClassificacaoFinalLayout(db::Database& database, QWidget* parent)
    : TCF_Single_Form7(parent), database_(database) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalLayout"));
    setWindowTitle(QStringLiteral("Selecione o Layout para Impressão de Etiquetas"));
    // "&OK" confirms on the tool bar's first button; "&Cancela" follows it.
    B_Sair->setText(QStringLiteral("&OK"));
    // Cuts what the base form connected from this button to the form, so a click runs just the
    // handler connected further down. It has to stay ahead of that connect, which has the same
    // sender and receiver and would be removed too.
    disconnect(B_Sair, nullptr, this, nullptr);
    SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"),
                                 QStringLiteral("Fechar a janela"));

    auto* grid = new QGridLayout(clientArea());
    Label1 = new QLabel(QStringLiteral("LayOut"), clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    NumEdit1 = new TNumEdit(clientArea());
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->clear();
    SpeedButton3 = new QToolButton(clientArea());
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("..."));
    SpeedButton3->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    // Without focus on click, the search button leaves the operator in the number field, so a
    // half-typed number is not checked before the search opens.
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    Label2 = new QLabel(LayoutChoice::noDescription(), clientArea());
    Label2->setObjectName(QStringLiteral("Label2"));
    lblQuantidade = new QLabel(QStringLiteral("Qtd. Etiquetas"), clientArea());
    ed_quantidade = new QSpinBox(clientArea());
    ed_quantidade->setObjectName(QStringLiteral("ed_quantidade"));
    ed_quantidade->setRange(0, 100);
    ed_quantidade->setValue(2);
    lblPorta = new QLabel(QStringLiteral("Porta"), clientArea());
    lblPorta->setObjectName(QStringLiteral("lblPorta"));
    cmbPortaImpressora = new QComboBox(clientArea());
    cmbPortaImpressora->setObjectName(QStringLiteral("cmbPortaImpressora"));
    lblPorta->hide();
    cmbPortaImpressora->hide();
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(NumEdit1, 0, 1);
    grid->addWidget(SpeedButton3, 0, 2);
    grid->addWidget(Label2, 0, 3);
    grid->addWidget(lblQuantidade, 1, 0);
    grid->addWidget(ed_quantidade, 1, 1);
    grid->addWidget(lblPorta, 2, 0);
    grid->addWidget(cmbPortaImpressora, 2, 1);
    grid->setColumnStretch(3, 1);
    clientArea()->setMinimumWidth(420);

    // A warning leaves the number and its description as they are and the dialog open, while a
    // refusal goes through showAnswer and resets the description. The port list counts as offered
    // when it is not hidden, and as answered when an entry is selected.
    connect(B_Sair, &QToolButton::clicked, this, [this] {
        // Whatever the focus did since (a refusal's box takes it and gives it back), the
        // number is checked again before it is printed.
        const LayoutChoice::Answer answer =
            LayoutChoice(database_).confirm(layoutNumber(), !cmbPortaImpressora->isHidden(),
                                            cmbPortaImpressora->currentIndex() >= 0);
        if (!answer.warning.isEmpty()) {
            showOperatorBox(this, BoxKind::Warning, QStringLiteral("Atenção"), answer.warning);
            return;
        }
        if (showAnswer(answer))
            accept();
    });
    // Cancelling from inside the number field still needs a number that passes the check; after a
    // refusal the dialog stays open with the focus back in the field.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        if (leaveLayoutField())
            reject();
    });
    connect(SpeedButton3, &QToolButton::clicked, this,
            &TF_ClassificacaoFinalLayout::SpeedButton3Click);
}

// Adding the first item to an empty combo box selects it by itself, so the index is put back to -1
// and the operator has to pick a port. A later call also clears a choice already made, so ports
// are to be added before the operator answers.
void TF_ClassificacaoFinalLayout::addPort(const QString& port) {
    cmbPortaImpressora->addItem(port);
    cmbPortaImpressora->setCurrentIndex(-1);
    lblPorta->show();
    cmbPortaImpressora->show();
}

QString TF_ClassificacaoFinalLayout::port() const {
    return cmbPortaImpressora->currentText();
}

// The text is tested first, so that an empty field gives 0 whatever value the edit holds.
qint64 TF_ClassificacaoFinalLayout::layoutNumber() const {
    return NumEdit1->text().trimmed().isEmpty() ? 0 : static_cast<qint64>(NumEdit1->value());
}

// The flag covers just the time the box is open. The old description is dropped because it may
// belong to another number than the refused one.
void TF_ClassificacaoFinalLayout::refuse(const QString& message) {
    checking_ = true;  // the box takes the focus; that is not the operator leaving the field
    showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), message);
    checking_ = false;
    Label2->setText(LayoutChoice::noDescription());
    NumEdit1->setFocus();
}

bool TF_ClassificacaoFinalLayout::NumEdit1Exit() {
    return showAnswer(LayoutChoice(database_).check(layoutNumber()));
}

bool TF_ClassificacaoFinalLayout::showAnswer(const LayoutChoice::Answer& answer) {
    if (!answer.accepted) {
        refuse(answer.refusal);
        return false;
    }
    Label2->setText(answer.description);
    return true;
}

bool TF_ClassificacaoFinalLayout::leaveLayoutField() {
    // The buttons take no focus, so leaving the field here is what runs its check; elsewhere
    // the check already ran when the focus left it.
    if (!NumEdit1->hasFocus())
        return true;
    return NumEdit1Exit();
}

// A null result leaves number and description untouched. Otherwise the check is called directly,
// because setting the value moves no focus and the description would still be that of the previous
// number.
void TF_ClassificacaoFinalLayout::SpeedButton3Click() {
    TF_PesquisaGlobal7 search(database_, this);
    // Described by its start, as operators know their layouts.
    const QVariant chosen = search.Open(LayoutChoice::activeLayoutsSearch(), 1, 2, 1, pgWordSearch);
    if (chosen.isNull())
        return;
    NumEdit1->setValue(chosen.toDouble());
    NumEdit1Exit();
}

void TF_ClassificacaoFinalLayout::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    // The layout number is what the operator fills first.
    NumEdit1->setFocus();
}

// Takes F3 without modifiers, and just in the number field; returning true ends the key's handling
// here. Other keys go to the base form.
bool TF_ClassificacaoFinalLayout::previewKey(QWidget* target, QKeyEvent* event) {
    if (target == NumEdit1 && event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        SpeedButton3Click();
        return true;
    }
    return TCF_Single_Form7::previewKey(target, event);
}

// The event is passed on to the base form even after a check, so the edit still gets its own focus
// handling. The check's result is not needed here, as refuse already returns the focus.
bool TF_ClassificacaoFinalLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1 && event->type() == QEvent::FocusOut && !checking_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the focus (a message box, the search) is not leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            NumEdit1Exit();
    }
    return TCF_Single_Form7::eventFilter(watched, event);
}
