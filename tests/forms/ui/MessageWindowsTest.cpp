// The message and warning windows as the station uses them.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ScopedEnv.h"
#include "Screenshot.h"
#include "forms/ui/Aviso.h"
#include "forms/ui/Mensagem7.h"
#include "forms/ui/OperatorBox.h"
#include "forms/ui/Sounds.h"

namespace {

// A workstation without the sound file: every message beeps instead.
class MessageWindows : public ::testing::Test {
  protected:
    // Writes a settings file whose Erro entry points to a sound that is not created in the
    // temporary folder, then replaces the beeper with a counter so the tests can tell how often a
    // window sounded.
    void SetUp() override {
        QFile f(ini_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Sons]\nErro=") +
                QFile::encodeName(dir_.filePath(QStringLiteral("Erro.wav"))) + "\n");
        f.close();
        setBeeper([this] { ++beeps; });
    }
    // The installed beeper captures this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { setBeeper({}); }
    // Runs the dialog modally and presses what answer() says once it is shown.
    template <typename Dialog, typename Answer>
    int runModal(Dialog& dialog, Answer answer) {
        // The timer is queued before exec() and fires inside the dialog's own event loop.
        // Capturing by reference works because exec() blocks until the dialog ends; an answer that
        // leaves the dialog open would keep the test waiting here.
        QTimer::singleShot(0, &dialog, [&] { answer(); });
        return dialog.exec();
    }

    // The order matters: the path is built from the folder and the variable from the path. On the
    // way out the variable is restored before the folder is removed.
    QTemporaryDir dir_;
    QString ini_ = dir_.filePath(QStringLiteral("zelta.ini"));
    ScopedEnv settings_{"ZELTA_INI", ini_};
    int beeps = 0;
};

TEST_F(MessageWindows, OkIsCentredAloneAndMovesLeftBesideCancel) {
    TF_Mensagem7 message;
    message.showLargeMessage(QStringLiteral("Crachá inexistente ou Já foi Lido ! "), 18);
    runModal(message, [&] {
        // Alone, the OK button sits at 296; with Cancel beside it, as in the second window below,
        // it sits at 234, which is 62 pixels further left.
        EXPECT_EQ(message.SpeedButton1->x(), 296);
        EXPECT_EQ(message.lblMensagem->height(), 104);
        EXPECT_EQ(message.lblMensagem->font().pointSize(), 18);
        EXPECT_FALSE(message.Panel1->isVisible());
        saveScreenshot(&message, QStringLiteral("mensagem7-grande"));
        message.SpeedButton1->click();
    });
    EXPECT_TRUE(message.vConfirmado);

    TF_Mensagem7 question;
    question.askConfirmation(QStringLiteral("Confirma o estorno da última classificação?"));
    runModal(question, [&] {
        EXPECT_EQ(question.SpeedButton1->x(), 234);
        saveScreenshot(&question, QStringLiteral("mensagem7-confirmacao"));
        question.btnCancelar->click();
    });
    EXPECT_FALSE(question.vConfirmado);
    // One beep for each of the two windows, the notice and the question alike.
    EXPECT_EQ(beeps, 2);
}

TEST_F(MessageWindows, ThePortPromptHandsTheChosenPortToTheStation) {
    TF_Mensagem7 prompt;
    QString chosen;
    // Set before the window runs, because the choice is handed over while the dialog is being
    // confirmed.
    prompt.onPortChosen = [&](const QString& port) { chosen = port; };
    prompt.askPort(QStringLiteral("Informe a porta da impressora"), false);
    runModal(prompt, [&] {
        EXPECT_EQ(prompt.ComboBox1->currentText(), QStringLiteral("PRN"));
        EXPECT_EQ(prompt.ComboBox1->pos(), QPoint(535, 40));
        EXPECT_EQ(prompt.panelCaption(), QStringLiteral("Informe a porta da impressora"));
        // The prompt opens in the port list: the keyboard alone picks the port and confirms.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&prompt));
        EXPECT_EQ(QApplication::focusWidget(), prompt.ComboBox1);
        // Two Downs take the list from PRN to LPT1. The focused widget is looked up anew for each
        // key, so the keys follow the focus if Enter moves it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(chosen, QStringLiteral("LPT1"));
}

TEST_F(MessageWindows, MaintenanceNeedsAPieceAndAHalf) {
    TF_Mensagem7 message;
    // Set before the window is shown, as the panel with the pieces is expected to be visible by
    // the time the answer runs.
    message.p_manutencao = true;
    QStringList boxes;
    int result = runModal(message, [&] {
        EXPECT_TRUE(message.pnlParametros->isVisible());
        // Clears the three pieces and leaves the halves as they were, so the refusal comes from
        // the missing piece.
        for (QCheckBox* c : {message.chkTraserio, message.chkDianteiro, message.chkPontaAgulha})
            c->setChecked(false);
        // The operator reads the box over the message window and presses its OK.
        MessageAnswerer operatorScreen;
        // The answer and the listener are prepared before the click, since the box opens while the
        // click is being handled.
        operatorScreen.answerWith(QStringLiteral("OK"));
        operatorScreen.onMessage = [&](QWidget* box, const QString& text) {
            boxes << box->windowTitle() + QLatin1Char('|') + text;
        };
        message.SpeedButton1->click();
        EXPECT_TRUE(message.isVisible());
        // The refusal left the window open, so Cancel is what ends the modal loop and gives
        // Rejected.
        message.btnCancelar->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(
        boxes,
        QStringList{QStringLiteral(
            "..::Informação::..|É necessário informar uma das peças para realizar a impressão!")});
    EXPECT_FALSE(message.vConfirmado);
}

// Confirmed, the window hands the ticks to its caller, which writes them; the window itself
// writes nothing.
TEST_F(MessageWindows, MaintenanceReturnsTheTickedPiecesAndHalves) {
    TF_Mensagem7 message;
    message.p_manutencao = true;
    const int result = runModal(message, [&] {
        // One piece and one half are unticked. The others are not touched and come back as true
        // below, which also shows that they start ticked.
        message.chkDianteiro->setChecked(false);
        message.chkBandaA->setChecked(false);
        message.SpeedButton1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(message.vConfirmado);
    // The choice is read after the dialog has closed; the window object still holds the ticks.
    const PrintPartsChoice choice = message.partsChoice();
    EXPECT_TRUE(choice.traseiro);
    EXPECT_FALSE(choice.dianteiro);
    EXPECT_TRUE(choice.pontaAgulha);
    EXPECT_FALSE(choice.bandaA);
    EXPECT_TRUE(choice.bandaB);
}

TEST_F(MessageWindows, TheWarningWindowAnswersWithTheButtonsCode) {
    struct Case {
        // A pointer to member lets the table name a button before any window exists. In
        // (aviso.*k.button) the k.button part binds first, then picks that button from the current
        // window.
        QPushButton* TF_Aviso::*button;
        int code;
    } cases[] = {{&TF_Aviso::btnOk, 1}, {&TF_Aviso::btnSim, 6}, {&TF_Aviso::btnNao, 7}};
    for (const Case& k : cases) {
        // Each case gets a new window, so an answer left by the previous button cannot satisfy the
        // check.
        TF_Aviso aviso;
        aviso.DisparaSomErro = true;
        aviso.lblAviso->setText(QStringLiteral("Sequência fora de ordem. Continua?"));
        runModal(aviso, [&] { (aviso.*k.button)->click(); });
        EXPECT_EQ(aviso.resposta, k.code);
    }
    // Three windows with DisparaSomErro set give three beeps, whichever button closes them.
    EXPECT_EQ(beeps, 3);
}

}  // namespace
