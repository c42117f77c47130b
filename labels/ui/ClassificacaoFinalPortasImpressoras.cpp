/*
 * Lets the operator choose between all printers and one port before printing. The choice itself
 * lives in PortChoicePanel; this dialog adds the print button, its F9 key and the starting focus.
 */
#include "ClassificacaoFinalPortasImpressoras.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_ClassificacaoFinalPortasImpressoras::TF_ClassificacaoFinalPortasImpressoras(QWidget* parent)
    : TCF_Single_Form7(parent) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalPortasImpressoras"));
    setWindowTitle(QStringLiteral("Classificação Final Portas Impressoras"));
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("<F9> &Imprime"));
    connect(B_Imprime, &QToolButton::clicked, this, &QDialog::accept);

    pnlPortas = new PortChoicePanel(clientArea());
    // These three point at the panel's own widgets, so they are valid only while pnlPortas exists
    // and must not be deleted through here.
    rdbTodas = pnlPortas->rdbTodas;
    rdbPorta = pnlPortas->rdbPorta;
    cmbPortas = pnlPortas->cmbPortas;
    auto* layout = new QVBoxLayout(clientArea());
    layout->addWidget(pnlPortas);
    clientArea()->setMinimumWidth(360);
}

void TF_ClassificacaoFinalPortasImpressoras::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    // The choice of printers is the operator's first answer.
    (rdbPorta->isChecked() ? static_cast<QWidget*>(rdbPorta) : rdbTodas)->setFocus();
}

bool TF_ClassificacaoFinalPortasImpressoras::previewKey(QWidget* target, QKeyEvent* event) {
    // F9 goes through the button's click, so it does nothing while the button is disabled, just as
    // the mouse would.
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier) {
        B_Imprime->click();
        return true;
    }
    return TCF_Single_Form7::previewKey(target, event);
}
