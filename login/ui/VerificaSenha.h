#pragma once
// The login dialog: a user name and password, proved by a connection of their own. The
// caller reads Conectou and, when true, the confirmed (upper-case) name in Usuario.

#include "forms/ui/SingleForm7.h"
#include "login/UserConfirmation.h"

class QLineEdit;
namespace db {
class Database;
}

inline constexpr const char* kLoginRefused = "Senha e usuário não combinam !";

class TF_VerificaSenha : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    // main: the connection whose database the login is proved against.
    explicit TF_VerificaSenha(db::Database& main, QWidget* parent = nullptr);

    QLineEdit* Usuario = nullptr;
    QLineEdit* Senha = nullptr;
    QToolButton* B_Ok = nullptr;
    QToolButton* B_Cancelar = nullptr;
    bool Conectou = false;
    int encerra_item = 0;

  protected:
    void showEvent(QShowEvent* event) override;
    bool previewKey(QWidget* target, QKeyEvent* event) override;

  private:
    void B_OkClick();

    db::Database& main_;
    UserConfirmation confirmation_;
};
