// The disqualification reason window off screen, driven as the operator does: Enter opens the
// list, clicks and Space tick in it, Enter closes it, "&Ok" writes; its messages are answered
// through the message window; a database error ends the dialog and reaches its caller.
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "PlantBuilder.h"
#include "Screenshot.h"
#include "SessionPlantTest.h"
#include "db/AppError.h"
#include "db/Query.h"
#include "forms/ui/OperatorBox.h"
#include "station/DisqualificationReasons.h"
#include "station/ui/ClassificacaoFinalMotivo.h"

namespace {

const QDate kDia(2026, 3, 2);
constexpr int kEndereco = 10;

class ReasonDialogWindowTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PlantBuilder build(plant().owner(), kDia);
        const int ue = build.destination("UE", {{"PRIORIDADE", 2}});
        const int cn = build.destination("CN", {{"PRIORIDADE", 2}});
        int id = 0;
        for (const auto& [sigla, descricao, destino] :
             {std::tuple{"BRANDO", "NAO REBAIXA UE", cn}, std::tuple{"CONTUS", "CONTUSAO", ue},
              std::tuple{"HEMAT", "HEMATOMA", ue}, std::tuple{"OSSO", "FRATURA", ue}}) {
            ++id;
            build.row("ZELTA_PEC.MOTIVO_DESCLASSIFICACAO", {{"ID_MOTIVO_DESCLASSIFICACAO", id},
                                                            {"SIGLA", sigla},
                                                            {"DESCRICAO", descricao},
                                                            {"ATIVO", 1},
                                                            {"VISIB_ENDERECAMENTO", 1}});
            build.row("ZELTA_PEC.DESTINO_ABATE_MOTIVO", {{"ID_DESTINO_ABATE_MOTIVO", id},
                                                         {"ID_DESTINO_ABATE", destino},
                                                         {"MOTIVO_DESCLASSIFICACAO", sigla},
                                                         {"DESCLASSIFICA", 1}});
        }
        // Half B of 1 already in the address; half A of 2 being saved there.
        build.carcass(
            1, {{"ID_ENDERECO_ALMOXARIFADO_B", kEndereco}, {"PROCEDENCIA_CLASSFINAL_B", ue}});
        build.carcass(2, {{"ID_ENDERECO_ALMOXARIFADO", kEndereco}, {"PROCEDENCIA_CLASSFINAL", ue}});

        ReasonRequest request;
        request.prioridade = 2;
        request.siglaDestino = QStringLiteral("UE");
        request.dataAbate = kDia;
        request.endereco = kEndereco;
        request.registro = 2;
        request.banda = station::Band::A;
        request.siglaMenorPrioridade = QStringLiteral("MI");
        reasons = std::make_unique<DisqualificationReasons>(c(), request);
        window = std::make_unique<TF_ClassificacaoFinalMotivo>(*reasons);
    }
    void TearDown() override {
        window.reset();
        SessionPlantTest::TearDown();
    }

    // Plays the operator once the modal window is up, then runs it until it closes.
    void run(const std::function<void()>& operatorSteps) {
        QTimer::singleShot(0, window.get(), [this, operatorSteps] {
            if (!QTest::qWaitForWindowActive(window.get())) {
                ADD_FAILURE() << "the reason window never became active";
                window->reject();
                return;
            }
            operatorSteps();
        });
        window->runModal();
    }
    QAbstractItemView* list() const { return window->cmbMotivo->view(); }
    void click(int row) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(list()->model()->index(row, 0)).center());
    }

    QStringList written() {
        db::Query q(plant().owner());
        q.exec(
            QStringLiteral("SELECT ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO, BANDA "
                           "FROM ZELTA_PEC.HISTORICO_ANOMALIA ORDER BY ID_HISTORICO_ANOMALIA"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }

    std::unique_ptr<DisqualificationReasons> reasons;
    std::unique_ptr<TF_ClassificacaoFinalMotivo> window;
};

TEST_P(ReasonDialogWindowTest, TheOperatorTicksInTheOpenListAndConfirms) {
    MessageAnswerer answerer;
    run([this] {
        TickComboBox* box = window->cmbMotivo;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Motivo de Desclassificação"));
        auto* bar = window->findChild<QWidget*>(QStringLiteral("ToolBar1"))->layout();
        EXPECT_EQ(bar->itemAt(0)->widget(), window->btnOk) << "Ok at the left edge";
        EXPECT_EQ(bar->itemAt(2)->widget(), window->btnCancelar);
        EXPECT_EQ(window->btnCancelar->text(), QStringLiteral("&Cancelar"));
        EXPECT_EQ(window->btnOk->toolTip(), QStringLiteral("Confirma a operação"));
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->tickedText(), QStringLiteral("BRANDO"));

        // Enter opens the list on the descriptions, the first one still ticked.
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_TRUE(list()->isVisible());
        EXPECT_EQ(box->itemText(2), QStringLiteral("HEMATOMA"));
        EXPECT_EQ(box->tickedText(), QStringLiteral("NAO REBAIXA UE"));
        // A click unticks BRANDO, another ticks OSSO, Space ticks HEMAT: the list stays open.
        click(0);
        click(3);
        QTest::keyClick(list(), Qt::Key_Up);
        QTest::keyClick(list(), Qt::Key_Space);
        EXPECT_TRUE(list()->isVisible());
        saveScreenshot(list()->window(), QStringLiteral("reason-dialog-open-list"));
        // Enter closes it on the codes, and only closes it.
        QTest::keyClick(list(), Qt::Key_Return);
        EXPECT_FALSE(list()->isVisible());
        EXPECT_FALSE(box->listOpen());
        EXPECT_EQ(box->tickedText(), QStringLiteral("HEMAT;OSSO"));
        EXPECT_EQ(box->itemText(2), QStringLiteral("HEMAT"));
        saveScreenshot(window.get(), QStringLiteral("reason-dialog"));

        window->btnOk->click();
    });
    EXPECT_TRUE(reasons->confirmed());
    EXPECT_FALSE(window->isVisible());
    // The dialog writes nothing: the save writes the entries of the reasons confirmed.
    EXPECT_EQ(reasons->chosen(), (QStringList{QStringLiteral("HEMAT"), QStringLiteral("OSSO")}));
    EXPECT_TRUE(written().isEmpty());
    reasonEntries(c(), reasons->request(), reasons->chosen(), true);
    EXPECT_EQ(written(), (QStringList{"1 HEMAT B", "1 OSSO B", "2 HEMAT A", "2 OSSO A"}));
    EXPECT_TRUE(answerer.seen().isEmpty());
}

TEST_P(ReasonDialogWindowTest, ItsMessagesAreTheMessageWindowsAndGivingUpWritesNothing) {
    MessageAnswerer answerer;
    answerer.answerWith(QStringLiteral("OK"));        // nothing ticked
    answerer.answerWith(QStringLiteral("OK"));        // BRANDO: tell another reason
    answerer.answerWith(QStringLiteral("Cancelar"));  // BRANDO again: give up
    run([this] {
        TickComboBox* box = window->cmbMotivo;
        // Escape closes the list on the codes too, and leaves the dialog open; so does a list
        // the platform closes (the application losing the screen closes its pop-ups).
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(list(), Qt::Key_Escape);
        EXPECT_FALSE(list()->isVisible());
        EXPECT_EQ(box->itemText(0), QStringLiteral("BRANDO"));
        EXPECT_TRUE(window->isVisible());
        box->showPopup();
        list()->window()->close();
        EXPECT_EQ(box->itemText(0), QStringLiteral("BRANDO"));
        EXPECT_FALSE(box->listOpen());

        QTest::keyClick(box, Qt::Key_Return);
        click(0);
        QTest::keyClick(list(), Qt::Key_Return);
        window->btnOk->click();
        EXPECT_TRUE(window->isVisible());
        box->showPopup();
        click(0);
        box->hidePopup();
        window->btnOk->setFocus();
        window->btnOk->click();
        EXPECT_TRUE(window->isVisible());
        // The window gets it back once it is active again, after the message window.
        EXPECT_EQ(window->focusWidget(), box) << "back to the reasons for another";
        window->btnOk->click();
    });
    const QString question = QStringLiteral(
        "Carcaça não foi rebaixada para a procedência de origem MI, deseja informar outro "
        "motivo ? ");
    ASSERT_EQ(answerer.seen().size(), 3);
    EXPECT_EQ(answerer.seen()[0],
              QStringLiteral("Nenhum motivo selecionado! Por favor, verifique!"));
    EXPECT_EQ(answerer.seen()[1], question);
    EXPECT_EQ(answerer.seen()[2], question);
    EXPECT_FALSE(reasons->confirmed());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(written().isEmpty());
}

TEST_P(ReasonDialogWindowTest, ADatabaseErrorEndsTheDialogAndReachesTheCaller) {
    plant().owner().exec(QStringLiteral("DROP TABLE ZELTA_PEC.HISTORICO_ANOMALIA"));
    QTimer::singleShot(0, window.get(), [this] {
        if (QTest::qWaitForWindowActive(window.get()))
            window->btnOk->click();
        else
            window->reject();
    });
    EXPECT_THROW(window->runModal(), AppError);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(reasons->confirmed());
}

INSTANTIATE_ON_BOTH_BACKENDS(ReasonDialogWindowTest);

}  // namespace
