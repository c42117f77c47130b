#include "ClassificacaoFinalSegundaVia.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "SecondCopyBadge.h"
#include "session/GlobalLibrary.h"
#include "session/SharedRoutines.h"

TF_ClassificacaoFinalSegundaVia::TF_ClassificacaoFinalSegundaVia(SecondCopyCaller& caller,
                                                                 QWidget* parent,
                                                                 db::Database* database)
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
    EditCracha->setValidator(new secondcopy::BadgeValidator(EditCracha));
    layout->addWidget(EditCracha);
    pnlPortas = new PortChoicePanel(clientArea());
    pnlPortas->hide();
    layout->addWidget(pnlPortas);
    clientArea()->setMinimumWidth(380);

    showError = [](QWidget* owner, const QString& text) {
        QMessageBox::critical(owner, QStringLiteral("Erro"), text);
    };
    showWarning = [](QWidget* owner, const QString& text) {
        QMessageBox::warning(owner, QStringLiteral("Atenção"), text);
    };
}

void TF_ClassificacaoFinalSegundaVia::showPorts(const QStringList& ports) {
    pnlPortas->setPorts(ports);
    pnlPortas->show();
}

db::Database& TF_ClassificacaoFinalSegundaVia::connection() const {
    return database_ ? *database_ : Global_Library->DBXConnection;
}

void TF_ClassificacaoFinalSegundaVia::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    // A badge read or typed goes straight into its field.
    EditCracha->setFocus();
}

bool TF_ClassificacaoFinalSegundaVia::previewKey(QWidget* target, QKeyEvent* event) {
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier) {
        B_Imprime->click();
        return true;
    }
    return TCF_Single_Form7::previewKey(target, event);
}

void TF_ClassificacaoFinalSegundaVia::B_ImprimeClick() {
    const QString badge = EditCracha->text().trimmed();
    if (badge.isEmpty())
        return;
    const QDate dataAbate = caller_.slaughterDate();
    const QVariant cracha = secondcopy::findClassifiedBadge(
        connection(), secondcopy::badgeKey(badge), dataAbate, EmpresaAtual(connection()));
    if (cracha.isNull()) {
        showError(this, QStringLiteral("Cracha não encontrado!"));
        reject();
        return;
    }
    const bool atClassification = caller_.callerName() == QLatin1String(kCallerClassificacaoFinal);
    // Only the classification station's badges carry their label date and half.
    if (atClassification) {
        const QDate printed = secondcopy::labelDate(badge);
        if (!printed.isValid()) {
            showWarning(this, QStringLiteral("Data inválida"));
            return;
        }
        if (printed != dataAbate) {
            showError(this, QStringLiteral("Data Etiqueta Inválida :") +
                                secondcopy::labelDateText(badge));
            EditCracha->clear();
            EditCracha->setFocus();
            return;
        }
    }
    const QString porta = pnlPortas->isHidden() ? QString() : pnlPortas->port();
    caller_.SegundaVia(cracha.toString(), porta,
                       atClassification ? secondcopy::badgeHalf(badge) : QString());
    accept();
}
