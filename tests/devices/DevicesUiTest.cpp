/*
 * Checks the widgets that stand between the operator and the reader port: the warning box, the
 * indicator lamp and the settings dialog. The lamp test drives a real ReaderPort over a
 * pseudo-terminal, so the lamp changes through the port's own opening and loss. The dialog tests
 * put a PortSettings in, act on the combo boxes and read the result back through settings().
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "DeviceTestSupport.h"
#include "devices/DeviceWarnings.h"
#include "devices/ReaderPort.h"
#include "devices/ui/MessageBoxWarnings.h"
#include "devices/ui/PortSettingsDialog.h"
#include "devices/ui/ReaderIndicator.h"
#include "forms/ui/OperatorBox.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

TEST(DevicesUiTest, WarningsShowInAWarningBoxWithOnlyOk) {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    MessageAnswerer operatorScreen;
    operatorScreen.answerWith(QStringLiteral("OK"));
    // The box's properties are copied out here because the checks below run only after warn() has
    // returned.
    operatorScreen.onMessage = [&](QWidget* window, const QString& shown) {
        auto* box = qobject_cast<QMessageBox*>(window);
        // A failure here leaves only the lambda; the test goes on, and the icon check then fails
        // on the initial NoIcon.
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = shown;
        icon = box->icon();
        buttons = box->standardButtons();
    };
    MessageBoxWarnings warnings;
    warnings.warn(avisoPortaIndisponivel(QStringLiteral("COM4")));
    EXPECT_EQ(operatorScreen.seen().size(), 1);
    EXPECT_EQ(caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(text, QStringLiteral("Porta de Comunicação parametrizada \"COM4\" não existe ou "
                                   "está indisponível."));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(DevicesUiTest, TheIndicatorFollowsTheReaderPort) {
    devices::PseudoTerminal line;
    // Sends COM1 to the pseudo-terminal. The port is given no settings, so the test relies on COM1
    // being its default name.
    const ScopedEnv com1("ZELTA_PORTA_COM1", line.slavePath());
    ReaderPort port;
    ReaderIndicator lamp;
    lamp.follow(&port);
    EXPECT_FALSE(lamp.isLit());
    EXPECT_EQ(lamp.toolTip(), QStringLiteral("Leitor Desativado"));

    ASSERT_TRUE(port.open());
    EXPECT_TRUE(lamp.isLit());
    EXPECT_EQ(lamp.toolTip(), QStringLiteral("Leitor Ativado"));

    // Closing the master hangs up the line. The port learns of it through the event loop, hence
    // the wait before the lamp is checked.
    line.closeMaster();
    ASSERT_TRUE(waitUntil([&] { return !lamp.isLit(); }));
    EXPECT_EQ(lamp.toolTip(), QStringLiteral("Leitor Desativado"));
}

TEST(DevicesUiTest, TheSettingsDialogShowsAndReturnsEverySetting) {
    PortSettings s;
    s.name = QStringLiteral("COM4");
    s.baudRate = 19200;
    s.dataBits = QSerialPort::Data7;
    s.stopBits = QSerialPort::OneAndHalfStop;
    s.parity = QSerialPort::MarkParity;
    s.flowControl = QSerialPort::HardwareControl;
    PortSettingsDialog dialog(s);
    EXPECT_EQ(dialog.settings(), s);

    // An unreadable rate typed in keeps the one the port had.
    auto combos = dialog.findChildren<QComboBox*>();
    // The boxes are addressed by position below: 0 is the port name, 1 the rate and 4 the parity.
    // The count stops the test before a changed layout could make an index run past the list.
    ASSERT_EQ(combos.size(), 6);
    combos[1]->setCurrentText(QStringLiteral("rápido"));
    EXPECT_EQ(dialog.settings().baudRate, 19200);
    combos[0]->setCurrentText(QStringLiteral("/dev/ttyUSB0"));
    combos[4]->setCurrentIndex(combos[4]->findText(QStringLiteral("Ímpar")));
    EXPECT_EQ(dialog.settings().name, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(dialog.settings().parity, QSerialPort::OddParity);
}

// The dialog opens on the configured port, whichever of the list it is, and a port outside the
// list shows as written.
TEST(DevicesUiTest, TheSettingsDialogShowsTheConfiguredPort) {
    for (const char* configured : {"COM7", "COM1", "com3", "/dev/ttyUSB0"}) {
        SCOPED_TRACE(configured);
        PortSettings s;
        s.name = QString::fromLatin1(configured);
        PortSettingsDialog dialog(s);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* port = dialog.findChildren<QComboBox*>().value(0);
        ASSERT_NE(port, nullptr);
        // MatchFixedString ignores case, so "com3" finds a listed "COM3". A name outside the list
        // gives -1, which is also the index an editable box must report while showing free text.
        const int listed = port->findText(s.name, Qt::MatchFixedString);
        EXPECT_EQ(port->currentIndex(), listed);
        EXPECT_EQ(port->currentText().compare(s.name, Qt::CaseInsensitive), 0)
            << port->currentText().toStdString();
        EXPECT_EQ(port->lineEdit()->text(), port->currentText());
        EXPECT_EQ(dialog.settings().name.compare(s.name, Qt::CaseInsensitive), 0);
    }
}

}  // namespace
