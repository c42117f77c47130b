/*
 * Asks for a user name and password and tests them by opening a separate database connection. Each
 * show fills in the current user and resets Conectou; the OK button or Enter then leads to
 * B_OkClick, which sets Conectou and closes the dialog on success. After a refusal the dialog
 * stays open for another try.
 */
#include "VerificaSenha.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/ui/OperatorBox.h"
#include "session/SharedRoutines.h"

TF_VerificaSenha::TF_VerificaSenha(db::Database& main, QWidget* parent)
    : TCF_Single_Form7(parent), main_(main) {
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(QStringLiteral("Login"));
    // The dialog's own buttons come first; closing is "&Cancela" here.
    B_Sair->hide();
    B_Ok = addToolButton(QStringLiteral("B_Ok"), QStringLiteral("&OK"));
    B_Cancelar = addToolButton(QStringLiteral("B_Cancelar"), QStringLiteral("&Cancela"));
    connect(B_Ok, &QToolButton::clicked, this, &TF_VerificaSenha::B_OkClick);
    connect(B_Cancelar, &QToolButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(clientArea());
    auto* heading = new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), clientArea());
    heading->setObjectName(QStringLiteral("lblTitulo"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(11);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* form = new QFormLayout;
    Usuario = new QLineEdit(clientArea());
    Usuario->setObjectName(QStringLiteral("Usuario"));
    // Typed in any case, shown and used in upper case, as the database knows its users.
    connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText sends the caret to the end, so its place is saved and put back; otherwise typing
        // in the middle of a name would jump. setText does not emit textEdited, so the handler
        // does not call itself.
        const int at = Usuario->cursorPosition();
        Usuario->setText(text.toUpper());
        Usuario->setCursorPosition(at);
    });
    // textEdited comes only from the user's edits, so a name set by code is raised here when
    // editing ends.
    connect(Usuario, &QLineEdit::editingFinished, this,
            [this] { Usuario->setText(Usuario->text().toUpper()); });
    Senha = new QLineEdit(clientArea());
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    Senha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    // The password is used as typed: both databases compare passwords case by case.
    form->addRow(QStringLiteral("Usuário"), Usuario);
    form->addRow(QStringLiteral("Senha"), Senha);
    layout->addLayout(form);
    clientArea()->setMinimumWidth(320);
}

void TF_VerificaSenha::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    Usuario->setText(UsuarioAtual(main_));
    // With the name already filled in, only the password is left to type.
    if (!Usuario->text().isEmpty())
        Senha->setFocus();
    // A dialog shown again must not keep the success of an earlier login.
    Conectou = false;
}

// Escape cancels, and Enter confirms once both fields hold more than spaces. Keys not handled here
// go on to the base class.
bool TF_VerificaSenha::previewKey(QWidget* target, QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!Usuario->text().trimmed().isEmpty() && !Senha->text().trimmed().isEmpty()) {
            B_OkClick();
            return true;
        }
        // Enter in the name field moves on to an empty password, even when the name is empty too.
        if (target == Usuario && Senha->text().isEmpty()) {
            Senha->setFocus();
            return true;
        }
    }
    return TCF_Single_Form7::previewKey(target, event);
}

void TF_VerificaSenha::B_OkClick() {
    // The name filled in by showEvent has not passed through textEdited, so it is raised here
    // before use.
    Usuario->setText(Usuario->text().toUpper());
    // confirm closes its earlier connection first, so each try stands alone. Any failure to
    // connect gives false, which is why one message serves for all.
    Conectou = confirmation_.confirm(main_, Usuario->text(), Senha->text());
    if (Conectou) {
        accept();
        return;
    }
    showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), QString::fromUtf8(kLoginRefused));
    if (Senha->isEnabled() && Senha->isVisible() && QWidget::focusWidget() != Senha)
        Senha->setFocus();
}
