// The graphics upload's three windows: the package window's tool bar and pre-selection, the
// port dialog and its PORT.INI, and the file window's sending with its log and final box.
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "PlantBuilder.h"
#include "Readable.h"
#include "Screenshot.h"
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "forms/ui/OperatorBox.h"
#include "labels/PrinterChannels.h"
#include "labels/ui/ImpressaoGRF7.h"
#include "labels/ui/ImpressaoGRF7Enviar.h"
#include "labels/ui/PortaImpressao7.h"
#include "session/SharedRoutines.h"

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(PortaImpressao7, AnEmptyPortIsRefusedAndAChosenOneIsKeptInPortIni) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PORT.INI"));
    MessageAnswerer answerer;
    answerer.answerTheRestWith(QStringLiteral("OK"));
    {
        TF_PortaImpressao7 dialog(file);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Porta Impressão"));
        dialog.show();
        EXPECT_EQ(dialog.ComboBox1->currentText(), QString());
        EXPECT_EQ(dialog.ComboBox1->count(), 10);
        dialog.B_OK->click();
        EXPECT_EQ(answerer.seen(),
                  QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(QFile::exists(file));
        dialog.ComboBox1->setCurrentText(QStringLiteral("tcp://10.0.0.7:9100"));
        dialog.B_OK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(fileBytes(file), QByteArray("[PORTA] tcp://10.0.0.7:9100"));
    // The next time it shows the port last chosen.
    TF_PortaImpressao7 again(file);
    again.show();
    EXPECT_EQ(again.ComboBox1->currentText(), QStringLiteral("tcp://10.0.0.7:9100"));
    expectReadable(&again);
    saveScreenshot(&again, QStringLiteral("porta-impressao-grf"));
}

class GrfWindowsTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PlantBuilder b(plant().owner());
        b.labelLayout(2, QStringLiteral("SELECT 1 FROM DUAL"), {},
                      {{QStringLiteral("DESCRICAO"), QStringLiteral("ETIQUETA CARCACA - ZPL")}});
        for (int p : {1, 2})
            b.row(QStringLiteral("ZELTA_PCP.PACOTE_GRF"),
                  {{QStringLiteral("ID_PACOTE_GRF"), p},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("PACOTE %1").arg(p)}});
        b.row(QStringLiteral("ZELTA_VEN.LAYOUT_EXP_GRF"),
              {{QStringLiteral("ID_LAYOUT_EXP"), 2}, {QStringLiteral("ID_PACOTE_GRF"), 2}});
        b.row(QStringLiteral("ZELTA_PCP.ARQUIVOS_GRF"),
              {{QStringLiteral("ID_ARQUIVOS_GRF"), 5},
               {QStringLiteral("ID_PACOTE_GRF"), 2},
               {QStringLiteral("NOME_ARQUIVO"), QStringLiteral("LOGO.GRF")},
               {QStringLiteral("ARQUIVO"), QByteArray("~DGR:LOGO.GRF,2,1,FF00\r\n")}});
        InsereClausulaIn(c(), 99, 2);
    }

    QTemporaryDir dir_;
    QString portFile_ = dir_.filePath(QStringLiteral("PORT.INI"));
    labels::PrinterChannels channels_{nullptr, QStringLiteral("/nonexistent/zelta.ini")};
};

TEST_P(GrfWindowsTest, TheLayoutsPackageIsTickedAndArquivosOpensTheFilesWhichAreSent) {
    const QString out = dir_.filePath(QStringLiteral("zebra.prn"));
    QFile port(portFile_);
    ASSERT_TRUE(port.open(QIODevice::WriteOnly));
    port.write(("[PORTA]   " + out).toUtf8());
    port.close();

    MessageAnswerer answerer;
    answerer.answerTheRestWith(QStringLiteral("OK"));
    TF_ImpressaoGRF7 window(c(), channels_, portFile_);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Impressão Etiquetas GRF"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // "&Arquivos", "&Porta", "&Sair", left to right.
    EXPECT_LT(window.btnConfirmar->x(), window.btnPorta->x());
    EXPECT_LT(window.btnPorta->x(), window.B_Sair->x());
    EXPECT_TRUE(window.btnConfirmar->isEnabled());
    ASSERT_EQ(window.grdPacotes->rowCount(), 2);
    EXPECT_EQ(window.grdPacotes->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(window.grdPacotes->item(1, 0)->checkState(), Qt::Checked);
    ASSERT_EQ(window.grdLayouts->rowCount(), 1);
    EXPECT_EQ(window.grdLayouts->item(0, 1)->text(), QStringLiteral("ETIQUETA CARCACA - ZPL"));
    expectReadable(&window);
    saveScreenshot(&window, QStringLiteral("impressao-grf"));

    // In the file window: the file ticked, "&Enviar" sends it and the box tells the end.
    QStringList memo;
    QStringList status;
    QTimer::singleShot(0, [&] {
        auto* files = window.findChild<TF_ImpressaoGRF7_Enviar*>();
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Selecionar Arquivos"));
        EXPECT_EQ(files->grdArquivos->rowCount(), 1);
        expectReadable(files);
        saveScreenshot(files, QStringLiteral("impressao-grf-arquivos"));
        files->btnConfirmar->click();
        memo = files->Memo1->toPlainText().split(QLatin1Char('\n'));
        status << files->grdArquivos->item(0, 4)->text();
        files->close();
    });
    window.btnConfirmar->click();
    EXPECT_EQ(memo, QStringList{QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!")});
    EXPECT_EQ(status, QStringList{QStringLiteral("Enviado com sucesso!")});
    EXPECT_EQ(answerer.seen(), QStringList{QStringLiteral("Procedimento de Envio concluído!")});
    EXPECT_EQ(fileBytes(out), QByteArray("~DGR:LOGO.GRF,2,1,FF00\r\n"));

    window.close();
    EXPECT_EQ(db::scalar(plant().owner(),
                         QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 99"))
                  .toInt(),
              0);
}

INSTANTIATE_ON_BOTH_BACKENDS(GrfWindowsTest);

}  // namespace
