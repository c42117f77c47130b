// The station window's wiring on the demo plant, off screen: start-up on show, keys reaching
// the commands before the focused control, drop-downs showing and hiding, the reader's packets
// and the auto-closing message timer.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "DemoDayTest.h"
#include "Readable.h"
#include "ScopedEnv.h"
#include "Screenshot.h"
#include "TestPlant.h"
#include "db/Query.h"
#include "db/substitute/Substitute.h"
#include "devices/PortNames.h"
#include "forms/ui/OperatorBox.h"
#include "session/GlobalLibrary.h"
#include "station/ui/ClassificacaoFinal.h"
#include "tools/demo/DemoPlantDay.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

const QDate kToday = QDate::currentDate();
const QString kStation = QStringLiteral("CLASSIF-TESTE");

class StationWindowTest : public DemoDayTest {
  protected:
    void SetUp() override {
        if (!fillDemoDay(kToday, kStation))
            return;
        data.connectFromHostText(plant().connectionText());
        window = std::make_unique<TF_ClassificacaoFinal>(data.DBXConnection);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Start-up runs once the window is on screen; the last sequence shows when it is done.
        QTRY_VERIFY_WITH_TIMEOUT(!label("lblUltimaSequencia")->text().isEmpty(), 5000);
    }
    void TearDown() override {
        window.reset();
        PlantTest::TearDown();
    }
    template <typename T = QWidget>
    T* find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QLabel* label(const char* name) const { return find<QLabel>(name); }
    void keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }

    devices::PseudoTerminal reader;
    ScopedEnv clientName{"ClientName", kStation};
    ScopedEnv readerPort{portOverrideVariable(QStringLiteral("COM1")).toLatin1().constData(),
                         reader.slavePath()};
    // The demo's printers, on files: left to their device names, a save's labels would go to
    // /dev/lp0 and /dev/lp1 (created as plain files when the tests run as root).
    QTemporaryDir printerDir;
    ScopedEnv lpt1{"ZELTA_IMPRESSORA_LPT1", printerDir.filePath(QStringLiteral("lpt1.txt"))};
    ScopedEnv lpt2{"ZELTA_IMPRESSORA_LPT2", printerDir.filePath(QStringLiteral("lpt2.txt"))};
    TGlobal_Library data;
    std::unique_ptr<TF_ClassificacaoFinal> window;
};

TEST_P(StationWindowTest, StartsUpReadableWithTheBadgeFieldFocused) {
    auto* badge = find<QLineEdit>("edtCracha");
    EXPECT_EQ(QApplication::focusWidget(), badge);
    EXPECT_GE(badge->font().pointSize(), 35);
    // The demo chooses the chamber address at the station: 616 with the address row, plus the
    // age panel and the lists.
    EXPECT_EQ(window->height(), 616 + find("pnlIdade")->height() + find("pnlListas")->height() +
                                    find("pnlStatus")->height());
    // The status strip tells how the reader, the printers and the database are doing.
    for (const char* entry :
         {"lblStatusLeitor", "lblStatusImpressora1", "lblStatusImpressora2", "lblStatusBanco"})
        EXPECT_FALSE(label(entry)->text().isEmpty()) << entry;
    EXPECT_EQ(label("lblStatusLeitor")->text(), QStringLiteral("Leitor: ativo"));
    EXPECT_EQ(label("lblStatusImpressora1")->text(), QStringLiteral("Impressora 1: LPT1"));
    EXPECT_EQ(label("lblStatusBanco")->text(), QStringLiteral("Banco: conectado"));
    EXPECT_EQ(label("lblClassificacao")->text(), QStringLiteral("Classificação Final"));
    EXPECT_TRUE(find<QCheckBox>("chkImpressaoAutomatica")->isChecked());
    // Nothing the operator reads may be cut off.
    expectReadable(window.get());
    saveScreenshot(window.get(), QStringLiteral("classificacao-final-%1")
                                     .arg(GetParam() == TestBackend::Sqlite ? "sqlite" : "pg"));
}

TEST_P(StationWindowTest, AReaderCodeSelectsADestinationWithoutTouchingTheFocusedControl) {
    auto* badge = find<QLineEdit>("edtCracha");
    keys(QStringLiteral("xF62"));
    key(Qt::Key_Return);
    auto* destino = find<QComboBox>("cbDestino");
    EXPECT_TRUE(destino->isVisible());
    // Chosen in one scan: the next scan is a badge, so the badge field has the focus back.
    EXPECT_EQ(QApplication::focusWidget(), badge);
    EXPECT_EQ(destino->currentText(), QStringLiteral("EXPORTACAO CHINA"));
    EXPECT_EQ(find<QLineEdit>("edtDestino")->text(), QStringLiteral("EXPORTACAO CHINA"));
    EXPECT_TRUE(badge->text().isEmpty());

    // With automatic printing off, the same key hides the list again.
    key(Qt::Key_F4);
    EXPECT_FALSE(find<QCheckBox>("chkImpressaoAutomatica")->isChecked());
    key(Qt::Key_F6);
    EXPECT_FALSE(destino->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), badge);
    key(Qt::Key_F6);
    EXPECT_TRUE(destino->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), destino);
}

TEST_P(StationWindowTest, AnUnknownBadgeFromTheReaderIsToldAndTheMessageClosesByItself) {
    // Nothing is answered here: the message is only read.
    MessageAnswerer messages;
    QPointer<QWidget> message;
    messages.onMessage = [&](QWidget* shown, const QString&) {
        if (!message)
            message = shown;
    };
    ASSERT_TRUE(
        reader.writeAll((QStringLiteral("0999") + kToday.toString(QStringLiteral("ddMMyyyy")) +
                         QStringLiteral("A\r"))
                            .toLatin1(),
                        1000));
    QTRY_VERIFY_WITH_TIMEOUT(!messages.seen().isEmpty(), 5000);
    EXPECT_TRUE(
        messages.seen().first().contains(QStringLiteral("Crachá inexistente ou Já foi Lido !")))
        << messages.seen().first().toStdString();
    // Closed by the station's 2.8 s timer, not by anybody here.
    QTRY_VERIFY_WITH_TIMEOUT(message.isNull() || !message->isVisible(), 5000);
}

TEST_P(StationWindowTest, ABadgeReadWhileAMessageIsOpenIsTakenWhenItCloses) {
    const QString day = kToday.toString(QStringLiteral("ddMMyyyy"));
    QPointer<QWidget> message;
    bool readDuringMessage = false;
    // Nothing is answered here: the message closes by itself.
    MessageAnswerer messages;
    messages.onMessage = [&](QWidget* shown, const QString&) {
        if (!message)
            message = shown;
        // Carcass 61 comes while the operator still reads about the unknown badge.
        if (!readDuringMessage) {
            readDuringMessage = true;
            reader.writeAll((QStringLiteral("0061") + day + QStringLiteral("A\r")).toLatin1(),
                            1000);
        }
    };
    ASSERT_TRUE(
        reader.writeAll((QStringLiteral("0999") + day + QStringLiteral("A\r")).toLatin1(), 1000));
    QTRY_VERIFY_WITH_TIMEOUT(readDuringMessage, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(message.isNull() || !message->isVisible(), 5000);
    messages.onMessage = nullptr;
    // No further read: carcass 61 is classified once the message has closed.
    const auto classified = [&] {
        return db::scalar(plant().owner(),
                          QStringLiteral("SELECT CLASSIFICADO FROM ZELTA_PEC.REGISTRO_ABATE "
                                         "WHERE SEQUENCIA_ABATE = 61 AND DATA_ABATE = :dia"),
                          {{QStringLiteral("dia"), QDateTime(kToday, QTime(0, 0))}})
                   .toInt() == 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(classified(), 5000);
}

TEST_P(StationWindowTest, AKeyInTheBadgeFieldActsOnce) {
    ASSERT_EQ(QApplication::focusWidget(), find("edtCracha"));
    key(Qt::Key_F4);
    EXPECT_FALSE(find<QCheckBox>("chkImpressaoAutomatica")->isChecked());
    key(Qt::Key_F4);
    EXPECT_TRUE(find<QCheckBox>("chkImpressaoAutomatica")->isChecked());
}

TEST_P(StationWindowTest, F10IsTakenByTheAgePanel) {
    key(Qt::Key_F10);
    EXPECT_TRUE(find("cbIdade")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), find("cbIdade"));
}

INSTANTIATE_ON_BOTH_BACKENDS(StationWindowTest);

}  // namespace
