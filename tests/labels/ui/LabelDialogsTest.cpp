// The station's three label dialogs: layout choice, printer ports and second copy.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <vector>

#include "PlantBuilder.h"
#include "Readable.h"
#include "RecordingCaller.h"
#include "Screenshot.h"
#include "SessionPlantTest.h"
#include "db/Database.h"
#include "db/Query.h"
#include "forms/ui/OperatorBox.h"
#include "labels/ui/ClassificacaoFinalLayout.h"
#include "labels/ui/ClassificacaoFinalPortasImpressoras.h"
#include "labels/ui/ClassificacaoFinalSegundaVia.h"
#include "numedit/ui/NumEdit.h"
#include "search/ui/PesquisaGlobal7.h"

namespace {

const QDate kDia(2026, 12, 15);

template <typename Dialog>
void showActive(Dialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

using Messages = QStringList;

// The boxes the operator saw, each answered with its "OK" as the operator would, sorted by kind:
// errors (the critical box) apart from the rest (warnings).
struct AnsweredBoxes {
    AnsweredBoxes() {
        answerer.answerTheRestWith(QStringLiteral("OK"));
        answerer.onMessage = [this](QWidget* window, const QString& text) {
            const auto* box = qobject_cast<const QMessageBox*>(window);
            (box && box->icon() == QMessageBox::Critical ? errors : warnings) << text;
        };
    }
    MessageAnswerer answerer;
    Messages errors;
    Messages warnings;
};

class LabelDialogsTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        build = std::make_unique<PlantBuilder>(owner(), kDia);
        addLayout(20, QStringLiteral("CARCACA 100X80"), 1);
        addLayout(21, QStringLiteral("CARCACA ANTIGA"), 0);
        // The carcass of the day, and near misses: not classified, another company, another
        // day.
        addRecord(1, QStringLiteral("0042/11"), 1, kDia, 1);
        addRecord(2, QStringLiteral("0043/12"), 1, kDia, 0);
        addRecord(4, QStringLiteral("0045/14"), 2, kDia, 1);
        addRecord(5, QStringLiteral("0046/15"), 1, kDia.addDays(-1), 1);
    }

    db::Database& owner() { return plant().owner(); }

    void addLayout(int id, const QString& descricao, int ativo) {
        build->labelLayout(
            id, {}, {},
            {{QStringLiteral("DESCRICAO"), descricao}, {QStringLiteral("ATIVO"), ativo}});
    }

    // The database stamps DATA_CLASSIFICACAO on every classified row, whoever writes it.
    void addRecord(int id, const QString& cracha, int empresa, const QDate& dia, int classificado) {
        build->carcass(cracha.section(QLatin1Char('/'), 1).toInt(),
                       {{QStringLiteral("ID_REGISTRO_ABATE"), id},
                        {QStringLiteral("CODIGO_EMPRESA"), empresa},
                        {QStringLiteral("DATA_ABATE"), dia.startOfDay()},
                        {QStringLiteral("CRACHA"), cracha},
                        {QStringLiteral("CLASSIFICADO"), classificado}});
    }

    std::unique_ptr<PlantBuilder> build;
};

// ---- Layout dialog ----------------------------------------------------------------------

TEST_P(LabelDialogsTest, LeavingTheLayoutFieldChecksTheNumber) {
    struct Case {
        const char* typed;
        const char* description;
        const char* error;  // null: accepted
    };
    const std::vector<Case> cases = {
        {"", "-", nullptr},
        {"0", "-", nullptr},
        {"99", "-", "Layout (99) inexistente! Por favor, verifique!"},
        {"21", "-", "O Layout (21) encontra-se inativo! Por favor, verifique! "},
        {"20", "CARCACA 100X80", nullptr},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.typed);
        TF_ClassificacaoFinalLayout dialog(c());
        AnsweredBoxes boxes;
        const Messages& errors = boxes.errors;
        dialog.Label2->setText(QStringLiteral("stale"));
        showActive(dialog);
        dialog.NumEdit1->setFocus();
        QTest::keyClicks(dialog.NumEdit1, QString::fromLatin1(tc.typed));
        QTest::keyClick(dialog.NumEdit1, Qt::Key_Tab);
        // The box closed, the window manager hands the dialog its focus back.
        if (!errors.isEmpty())
            showActive(dialog);
        EXPECT_EQ(dialog.Label2->text(), QString::fromUtf8(tc.description));
        EXPECT_EQ(errors, tc.error ? Messages{QString::fromUtf8(tc.error)} : Messages{});
        EXPECT_EQ(dialog.NumEdit1->hasFocus(), tc.error != nullptr);

        // "&OK" with the focus still in the field runs the same check.
        dialog.NumEdit1->setFocus();
        dialog.B_Sair->click();
        EXPECT_EQ(dialog.isVisible(), tc.error != nullptr);
        EXPECT_EQ(errors.size(), tc.error ? 2 : 0);
        if (!tc.error) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.layoutNumber(), QByteArray(tc.typed).toLongLong());
            EXPECT_EQ(dialog.ed_quantidade->value(), 2);
        }
    }
}

// "&OK" checks the number wherever the focus is: a layout the station offered, or one left
// after a refusal, is never printed unchecked.
TEST_P(LabelDialogsTest, OkChecksTheLayoutWhereverTheFocusIs) {
    TF_ClassificacaoFinalLayout dialog(c());
    AnsweredBoxes boxes;
    const Messages& errors = boxes.errors;
    dialog.NumEdit1->setValue(21);
    showActive(dialog);
    dialog.ed_quantidade->setFocus(Qt::ActiveWindowFocusReason);
    boxes.errors.clear();
    dialog.B_Sair->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(
        errors,
        Messages{QStringLiteral("O Layout (21) encontra-se inativo! Por favor, verifique! ")});
}

// A refusal shown in a real message box takes the focus and gives it back: the field is still
// checked on every exit and by "&OK" afterwards.
TEST_P(LabelDialogsTest, TheLayoutIsCheckedAgainAfterARefusal) {
    TF_ClassificacaoFinalLayout dialog(c());
    // The operator reads each refusal in the real box and presses its OK.
    MessageAnswerer boxes;
    boxes.answerTheRestWith(QStringLiteral("OK"));
    const QStringList& errors = boxes.seen();
    // The box closed, the window manager hands the dialog its focus back.
    auto boxClosed = [&] {
        QTest::qWait(200);
        showActive(dialog);
    };
    showActive(dialog);
    dialog.NumEdit1->setFocus();
    QTest::keyClicks(dialog.NumEdit1, QStringLiteral("99"));
    QTest::keyClick(dialog.NumEdit1, Qt::Key_Tab);
    boxClosed();
    ASSERT_EQ(errors, Messages{QStringLiteral("Layout (99) inexistente! Por favor, verifique!")});

    // The operator corrects the number to an inactive layout and presses "&OK".
    QTest::mouseClick(dialog.NumEdit1, Qt::LeftButton);
    dialog.NumEdit1->clear();
    QTest::keyClicks(dialog.NumEdit1, QStringLiteral("21"));
    QTest::mouseClick(dialog.B_Sair, Qt::LeftButton);
    boxClosed();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.last(),
              QStringLiteral("O Layout (21) encontra-se inativo! Por favor, verifique! "));

    // Leaving the field for the quantity checks it too, then "&OK" with a good one prints.
    dialog.NumEdit1->clear();
    QTest::keyClicks(dialog.NumEdit1, QStringLiteral("21"));
    QTest::mouseClick(dialog.NumEdit1, Qt::LeftButton);
    dialog.ed_quantidade->setFocus(Qt::MouseFocusReason);
    boxClosed();
    EXPECT_EQ(errors.size(), 3);
    dialog.NumEdit1->clear();
    QTest::keyClicks(dialog.NumEdit1, QStringLiteral("20"));
    QTest::mouseClick(dialog.B_Sair, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.layoutNumber(), 20);
    EXPECT_EQ(errors.size(), 3);
}

TEST_P(LabelDialogsTest, WithPortChoicesOkNeedsAPort) {
    TF_ClassificacaoFinalLayout dialog(c());
    AnsweredBoxes boxes;
    const Messages& warnings = boxes.warnings;
    EXPECT_TRUE(dialog.cmbPortaImpressora->isHidden());
    dialog.addPort(QStringLiteral("LPT1"));
    dialog.addPort(QStringLiteral("COM2"));
    dialog.NumEdit1->setValue(20);
    showActive(dialog);
    EXPECT_TRUE(dialog.cmbPortaImpressora->isVisible());
    EXPECT_TRUE(dialog.lblPorta->isVisible());

    dialog.B_Sair->click();
    EXPECT_EQ(
        warnings,
        Messages{QStringLiteral("É necessário informar a porta onde será realizada a impressão.")});
    EXPECT_TRUE(dialog.isVisible());

    dialog.cmbPortaImpressora->setCurrentIndex(1);
    dialog.B_Sair->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.port(), QStringLiteral("COM2"));
    EXPECT_EQ(warnings.size(), 1);
}

TEST_P(LabelDialogsTest, F3SearchesTheActiveLayoutsAndAChosenCodeIsChecked) {
    TF_ClassificacaoFinalLayout dialog(c());
    AnsweredBoxes boxes;
    const Messages& errors = boxes.errors;
    showActive(dialog);
    dialog.NumEdit1->setFocus();
    QTest::keyClicks(dialog.NumEdit1, QStringLiteral("21"));

    // Answers the search window once it is up: accept (Enter in the grid) or cancel (Esc).
    auto answerSearch = [&](bool choose, int* rows) {
        QTimer::singleShot(0, &dialog, [choose, rows] {
            auto* search = qobject_cast<TF_PesquisaGlobal7*>(QApplication::activeModalWidget());
            ASSERT_NE(search, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(search));
            if (rows)
                *rows = search->grdMain->model()->rowCount();
            search->grdMain->setFocus();
            QTest::keyClick(search->grdMain, choose ? Qt::Key_Return : Qt::Key_Escape);
        });
    };
    int rows = -1;
    answerSearch(false, &rows);
    QTest::keyClick(dialog.NumEdit1, Qt::Key_F3);
    EXPECT_EQ(rows, 1);  // the inactive layout is not offered
    EXPECT_EQ(dialog.NumEdit1->text(), QStringLiteral("21"));
    EXPECT_TRUE(errors.isEmpty());

    answerSearch(true, nullptr);
    dialog.SpeedButton3->click();
    EXPECT_EQ(dialog.NumEdit1->text(), QStringLiteral("20"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("CARCACA 100X80"));
    EXPECT_TRUE(errors.isEmpty());
}

// ---- Second-copy dialog -----------------------------------------------------------------

TEST_P(LabelDialogsTest, SecondCopyFindsTheClassifiedCarcassOfTheDay) {
    enum Outcome { Printed, Stays, Closed };
    struct Case {
        const char* caller;
        const char* typed;
        const char* port;  // null: both printers
        const char* call;  // SegundaVia's arguments, "|"-separated
        const char* error;
        const char* warning;
        Outcome outcome;
        const char* left;  // the badge field afterwards
    };
    const char* const fin = kCallerClassificacaoFinal;
    const char* const pes = kCallerClassificacaoFinalPesagem;
    const std::vector<Case> cases = {
        {fin, "004215122026A", nullptr, "0042/11||A", nullptr, nullptr, Printed, nullptr},
        {fin, "004215122026B", "COM2", "0042/11|COM2|B", nullptr, nullptr, Printed, nullptr},
        {fin, "004215122026", nullptr, "0042/11||AB", nullptr, nullptr, Printed, nullptr},
        {fin, "004214122026A", nullptr, nullptr, "Data Etiqueta Inválida :14/12/2026", nullptr,
         Stays, ""},
        {fin, "004232132026A", nullptr, nullptr, nullptr, "Data inválida", Stays, "004232132026A"},
        {fin, "004315122026A", nullptr, nullptr, "Cracha não encontrado!", nullptr, Closed,
         nullptr},
        {fin, "004515122026A", nullptr, nullptr, "Cracha não encontrado!", nullptr, Closed,
         nullptr},
        {fin, "004614122026A", nullptr, nullptr, "Cracha não encontrado!", nullptr, Closed,
         nullptr},
        // The weighing station's badges carry no label date and no half: both halves print.
        {pes, "0042", "LPT1", "0042/11|LPT1|AB", nullptr, nullptr, Printed, nullptr},
        {pes, "004214122026A", nullptr, "0042/11||AB", nullptr, nullptr, Printed, nullptr},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::string(tc.caller) + " " + tc.typed);
        RecordingCaller caller(tc.caller, kDia);
        TF_ClassificacaoFinalSegundaVia dialog(caller, c());
        AnsweredBoxes boxes;
        const Messages& errors = boxes.errors;
        const Messages& warnings = boxes.warnings;
        dialog.showPorts({QStringLiteral("LPT1"), QStringLiteral("COM2")});
        showActive(dialog);
        if (tc.port) {
            dialog.pnlPortas->rdbPorta->click();
            dialog.pnlPortas->cmbPortas->setCurrentText(QString::fromLatin1(tc.port));
        }
        dialog.EditCracha->setFocus();
        QTest::keyClicks(dialog.EditCracha, QString::fromLatin1(tc.typed));
        QTest::keyClick(dialog.EditCracha, Qt::Key_F9);
        // A box closed over a dialog that stays: the window manager hands it its focus back.
        if (dialog.isVisible() && !boxes.answerer.seen().isEmpty())
            showActive(dialog);

        EXPECT_EQ(caller.calls, tc.call ? QStringList{QString::fromUtf8(tc.call)} : QStringList{});
        EXPECT_EQ(errors, tc.error ? Messages{QString::fromUtf8(tc.error)} : Messages{});
        EXPECT_EQ(warnings, tc.warning ? Messages{QString::fromUtf8(tc.warning)} : Messages{});
        EXPECT_EQ(dialog.isVisible(), tc.outcome == Stays);
        if (tc.outcome != Stays) {
            EXPECT_EQ(dialog.result(),
                      tc.outcome == Printed ? QDialog::Accepted : QDialog::Rejected);
        }
        if (tc.left) {
            EXPECT_EQ(dialog.EditCracha->text(), QString::fromLatin1(tc.left));
            EXPECT_TRUE(dialog.EditCracha->hasFocus());
        }
    }
}

TEST_P(LabelDialogsTest, SecondCopyWithoutABadgeDoesNothingAndHiddenPortsMeanBoth) {
    RecordingCaller caller(kCallerClassificacaoFinal, kDia);
    TF_ClassificacaoFinalSegundaVia dialog(caller, c());
    MessageAnswerer boxes;
    boxes.answerTheRestWith(QStringLiteral("OK"));
    showActive(dialog);
    EXPECT_FALSE(dialog.pnlPortas->isVisible());
    dialog.B_Imprime->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(boxes.seen().isEmpty());

    // A port picked on the hidden panel does not count.
    dialog.pnlPortas->rdbPorta->setChecked(true);
    dialog.EditCracha->setText(QStringLiteral("004215122026B"));
    dialog.B_Imprime->click();
    EXPECT_EQ(caller.calls, QStringList{QStringLiteral("0042/11||B")});
}

INSTANTIATE_ON_BOTH_BACKENDS(LabelDialogsTest);

TEST(SecondCopyBadgeField, TakesDigitsAndTheHalfLettersInUpperCase) {
    db::Database unopened(QStringLiteral("label-dialogs"));  // nothing is looked up
    RecordingCaller caller(kCallerClassificacaoFinal, kDia);
    TF_ClassificacaoFinalSegundaVia dialog(caller, unopened);
    showActive(dialog);
    dialog.EditCracha->setFocus();
    QTest::keyClicks(dialog.EditCracha, QStringLiteral("0042c/1x5a-B zb"));
    EXPECT_EQ(dialog.EditCracha->text(), QStringLiteral("004215ABB"));
    QTest::keyClick(dialog.EditCracha, Qt::Key_Backspace);
    EXPECT_EQ(dialog.EditCracha->text(), QStringLiteral("004215AB"));

    // Pasting goes through the same rule: a text with other letters is refused whole.
    QApplication::clipboard()->setText(QStringLiteral("12c"));
    QTest::keyClick(dialog.EditCracha, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.EditCracha->text(), QStringLiteral("004215AB"));
    QApplication::clipboard()->setText(QStringLiteral("1a"));
    QTest::keyClick(dialog.EditCracha, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.EditCracha->text(), QStringLiteral("004215AB1A"));
}

// ---- Focus on opening -------------------------------------------------------------------

// Each dialog opens in the field the operator fills first: a badge read or typed right away
// lands in it, not on a tool-bar button.
TEST(LabelDialogsFocus, EachDialogOpensInTheFieldFilledFirst) {
    db::Database unopened(QStringLiteral("label-dialogs"));  // nothing is looked up
    RecordingCaller caller(kCallerClassificacaoFinal, kDia);
    TF_ClassificacaoFinalSegundaVia secondCopy(caller, unopened);
    showActive(secondCopy);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("004215122026A"));
    EXPECT_EQ(secondCopy.EditCracha->text(), QStringLiteral("004215122026A"));

    TF_ClassificacaoFinalLayout layout(unopened);
    showActive(layout);
    EXPECT_EQ(QApplication::focusWidget(), layout.NumEdit1);

    TF_ClassificacaoFinalPortasImpressoras ports;
    ports.setPorts({QStringLiteral("LPT1"), QStringLiteral("LPT2")});
    showActive(ports);
    EXPECT_EQ(QApplication::focusWidget(), ports.rdbTodas);
}

// Every dialog reads whole at its own size, tool bar included; the pictures go where the README
// says.
TEST(LabelDialogsLook, EveryDialogReadsWhole) {
    db::Database unopened(QStringLiteral("label-dialogs"));  // nothing is looked up
    RecordingCaller caller(kCallerClassificacaoFinal, kDia);
    TF_ClassificacaoFinalSegundaVia secondCopy(caller, unopened);
    showActive(secondCopy);
    expectReadable(&secondCopy);
    saveScreenshot(&secondCopy, QStringLiteral("segunda-via"));

    TF_ClassificacaoFinalLayout layout(unopened);
    showActive(layout);
    expectReadable(&layout);
    saveScreenshot(&layout, QStringLiteral("layout-etiqueta"));

    TF_ClassificacaoFinalPortasImpressoras ports;
    ports.setPorts({QStringLiteral("LPT1"), QStringLiteral("LPT2")});
    showActive(ports);
    expectReadable(&ports);
    saveScreenshot(&ports, QStringLiteral("portas-impressoras"));
}

// ---- Ports dialog -----------------------------------------------------------------------

TEST(PortasImpressorasDialog, BothPortsOrOneChosenAndF9Confirms) {
    TF_ClassificacaoFinalPortasImpressoras dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Classificação Final Portas Impressoras"));
    dialog.setPorts({QStringLiteral("LPT1"), QStringLiteral("COM2")});
    showActive(dialog);
    EXPECT_TRUE(dialog.rdbTodas->isChecked());
    EXPECT_FALSE(dialog.cmbPortas->isEnabled());
    EXPECT_EQ(dialog.cmbPortas->currentIndex(), -1);

    dialog.rdbPorta->click();
    EXPECT_TRUE(dialog.cmbPortas->isEnabled());
    EXPECT_EQ(dialog.port(), QStringLiteral("LPT1"));
    dialog.cmbPortas->setCurrentIndex(1);
    dialog.rdbTodas->click();
    EXPECT_FALSE(dialog.cmbPortas->isEnabled());
    EXPECT_EQ(dialog.cmbPortas->currentIndex(), -1);
    EXPECT_EQ(dialog.port(), QString());

    dialog.rdbPorta->click();
    dialog.cmbPortas->setCurrentIndex(1);
    QTest::keyClick(dialog.rdbPorta, Qt::Key_F9);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.port(), QStringLiteral("COM2"));
}

TEST(PortasImpressorasDialog, SairClosesWithoutPrinting) {
    TF_ClassificacaoFinalPortasImpressoras dialog;
    dialog.setPorts({QStringLiteral("LPT1")});
    showActive(dialog);
    dialog.rdbPorta->click();
    dialog.B_Sair->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
