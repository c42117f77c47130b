// The login dialog at the station: one message for every refusal, names in upper case,
// passwords as typed.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "Screenshot.h"
#include "SessionPlantTest.h"
#include "db/substitute/Substitute.h"
#include "forms/ui/OperatorBox.h"
#include "login/ui/VerificaSenha.h"

namespace {

class LoginWindowTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::addSubstituteUser(plant().owner(), QStringLiteral("CONFERENTE"),
                              QStringLiteral("Senha-Conf-9"));
    }
};

TEST_P(LoginWindowTest, RefusalKeepsTheDialogAndARightLoginConfirmsTheUpperCaseName) {
    TF_VerificaSenha dialog(c());
    // The refusal is the real error box; the operator reads it and presses its "OK".
    MessageAnswerer boxes;
    boxes.answerTheRestWith(QStringLiteral("OK"));
    const QStringList& errors = boxes.seen();
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The current user is offered and the focus waits in the password.
        EXPECT_EQ(dialog.Usuario->text(), QLatin1String(kTestUser));
        EXPECT_TRUE(dialog.Senha->hasFocus());

        dialog.Usuario->clear();
        dialog.Usuario->setFocus();
        QTest::keyClicks(dialog.Usuario, QStringLiteral("conferente"));
        EXPECT_EQ(dialog.Usuario->text(), QStringLiteral("CONFERENTE"));
        QTest::keyClick(dialog.Usuario, Qt::Key_Return);  // no password yet: on to the password
        EXPECT_TRUE(dialog.Senha->hasFocus());
        EXPECT_TRUE(errors.isEmpty());

        QTest::keyClicks(dialog.Senha, QStringLiteral("errada"));
        saveScreenshot(&dialog, QStringLiteral("verifica-senha"));
        QTest::keyClick(dialog.Senha, Qt::Key_Return);
        EXPECT_EQ(errors, QStringList{QStringLiteral("Senha e usuário não combinam !")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.Conectou);

        // The password is taken as typed: the same letters in another case are another one.
        for (const char* wrongCase : {"senha-conf-9", "SENHA-CONF-9"}) {
            dialog.Senha->clear();
            QTest::keyClicks(dialog.Senha, QString::fromLatin1(wrongCase));
            EXPECT_EQ(dialog.Senha->text(), QString::fromLatin1(wrongCase));
            QTest::keyClick(dialog.Senha, Qt::Key_Return);
            EXPECT_FALSE(dialog.Conectou) << wrongCase;
        }
        EXPECT_EQ(errors.size(), 3);

        dialog.Senha->clear();
        QTest::keyClicks(dialog.Senha, QStringLiteral("Senha-Conf-9"));
        EXPECT_EQ(dialog.Senha->text(), QStringLiteral("Senha-Conf-9"));
        QTest::keyClick(dialog.Senha, Qt::Key_Return);
    });
    dialog.exec();
    EXPECT_TRUE(dialog.Conectou);
    EXPECT_EQ(dialog.Usuario->text(), QStringLiteral("CONFERENTE"));
    EXPECT_EQ(errors.size(), 3);
}

TEST_P(LoginWindowTest, EscapeCancels) {
    TF_VerificaSenha dialog(c());
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(dialog.Senha, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Conectou);
}

INSTANTIATE_ON_BOTH_BACKENDS(LoginWindowTest);

}  // namespace
