/*
 * Takes a badge, passes it with the chosen port to SecondCopy and turns the outcome into a
 * message, a closed dialog or another try. The button and F9 both end in B_ImprimeClick, which
 * does not look up or print anything itself. The port panel starts hidden and is shown by
 * showPorts; its hidden state later tells whether a port choice counts.
 */
#include "ClassificacaoFinalSegundaVia.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include "forms/ui/OperatorBox.h"
#include "station/SecondCopy.h"
#include "station/SecondCopyBadge.h"

namespace {

// Upper-cases what is typed or pasted and refuses anything but the badge's characters.
class BadgeValidator final : public QValidator {
  public:
    using QValidator::QValidator;
    // The text comes by reference, so changes made to it by acceptBadgeInput appear in the field.
    // Invalid makes the line edit drop the keystroke or paste. As Intermediate is not used, a
    // badge typed in part must already be acceptable, or it could not be typed at all.
    State validate(QString& input, int&) const override {
        return secondcopy::acceptBadgeInput(input) ? Acceptable : Invalid;
    }
};

}  // namespace

// The caller and the database are kept as references and used at each print, so both must outlive
// the dialog.
TF_ClassificacaoFinalSegundaVia::TF_ClassificacaoFinalSegundaVia(SecondCopyCaller& caller,
                                                                 db::Database& database,
                                                                 QWidget* parent)
    : TCF_Single_Form7(parent), caller_(caller), database_(database) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalSegundaVia"));
    setWindowTitle(QStringLiteral("Classificação Final Segunda Via"));
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("<F9> &Imprime"));
    connect(B_Imprime, &QToolButton::clicked, this,
            &TF_ClassificacaoFinalSegundaVia::B_ImprimeClick);

    auto* layout = new QVBoxLayout(clientArea());
    Label1 = new QLabel(QStringLiteral("Crachá Identificador"), clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    EditCracha = new QLineEdit(clientArea());
    EditCracha->setObjectName(QStringLiteral("EditCracha"));
    QFont large = EditCracha->font();
    large.setPointSize(20);
    large.setBold(true);
    EditCracha->setFont(large);
    // The validator upper-cases what is typed or pasted and refuses anything but the badge's
    // characters; editing and clipboard keys stay the line edit's own.
    EditCracha->setValidator(new BadgeValidator(EditCracha));
    layout->addWidget(EditCracha);
    pnlPortas = new PortChoicePanel(clientArea());
    // Stays hidden unless showPorts is called; B_ImprimeClick then passes an empty port.
    pnlPortas->hide();
    layout->addWidget(pnlPortas);
    clientArea()->setMinimumWidth(380);
}

void TF_ClassificacaoFinalSegundaVia::showPorts(const QStringList& ports) {
    pnlPortas->setPorts(ports);
    pnlPortas->show();
}

void TF_ClassificacaoFinalSegundaVia::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    // A badge read or typed goes straight into its field.
    EditCracha->setFocus();
}

// The key is taken before the badge field sees it, so F9 prints while the operator is still
// typing.
bool TF_ClassificacaoFinalSegundaVia::previewKey(QWidget* target, QKeyEvent* event) {
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier) {
        B_Imprime->click();
        return true;
    }
    return TCF_Single_Form7::previewKey(target, event);
}

void TF_ClassificacaoFinalSegundaVia::B_ImprimeClick() {
    // Ports offered but hidden are not the operator's choice: every printer prints.
    const QString porta = pnlPortas->isHidden() ? QString() : pnlPortas->port();
    // The outcome decides whether the operator gets another try. Printed closes as accepted and
    // NotFound closes as rejected after its message. The other three keep the dialog open: Ignored
    // without a word, InvalidDate with the badge left in place, WrongDate with the field emptied
    // for the next badge.
    const SecondCopy::Answer answer =
        SecondCopy(database_, caller_).print(EditCracha->text(), porta);
    switch (answer.outcome) {
        case SecondCopy::Outcome::Ignored:
            return;
        case SecondCopy::Outcome::Printed:
            accept();
            return;
        case SecondCopy::Outcome::NotFound:
            showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), answer.message);
            reject();
            return;
        case SecondCopy::Outcome::InvalidDate:
            showOperatorBox(this, BoxKind::Warning, QStringLiteral("Atenção"), answer.message);
            return;
        case SecondCopy::Outcome::WrongDate:
            showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), answer.message);
            EditCracha->clear();
            EditCracha->setFocus();
            return;
    }
}
