/*
 * Turns Qt events into calls on the station object and carries out what that object asks of the
 * window in return. The constructor builds the controls first, then the gauge and the station that
 * use them; the first show only queues the start-up, which runs from the event loop. Timer ticks,
 * keys and second-copy requests enter the station through guarded, so an error there becomes a
 * message and the window carries on. Closing stops the timers before the station is closed, and
 * started_ and closed_ keep start-up and shutdown from running twice.
 */
#include "ClassificacaoFinal.h"

#include "station/ui/StatusStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "db/AppError.h"
#include "db/DbError.h"
#include "devices/ReaderPort.h"
#include "devices/ui/PortSettingsDialog.h"
#include "devices/ui/ReaderIndicator.h"
#include "forms/ui/Mensagem7.h"
#include "forms/ui/Sounds.h"
#include "labels/ui/ClassificacaoFinalLayout.h"
#include "labels/ui/ClassificacaoFinalPortasImpressoras.h"
#include "labels/ui/ClassificacaoFinalSegundaVia.h"
#include "labels/ui/DefaultPrinterText.h"
#include "login/ui/VerificaSenha.h"
#include "numedit/ui/NumEdit.h"
#include "session/InstallationSettings.h"
#include "session/ui/ForegroundWindow.h"
#include "station/OccurrenceList.h"
#include "station/ReferenceList.h"

TF_ClassificacaoFinal::TF_ClassificacaoFinal(db::Database& db, QWidget* parent)
    : TCF_Single_Form7(parent), db_(db), warnings_(this) {
    setObjectName(QStringLiteral("F_ClassificacaoFinal"));
    setWindowTitle(QStringLiteral("Classificação Final"));
    // Must come before the gauge and the station: the gauge copies the label and bar pointers, and
    // the station is handed *lists_.
    buildScreen();
    // Milliseconds, indexed by the numeric value of StationTimer: the timer at index 0 ticks every
    // 5000 ms, the one at index 3 every 680 ms. Reordering the enum without this array gives the
    // timers each other's pace. They are only configured here, not started.
    const int intervals[] = {5000, 1000, 2800, 680};
    for (int i = 0; i < 4; ++i) {
        timers_[i].setInterval(intervals[i]);
        connect(&timers_[i], &QTimer::timeout, this, [this, i] {
            guarded([this, i] { station_->timerFired(static_cast<StationTimer>(i)); });
        });
    }
    gauge_ = std::make_unique<LabelGauge>(lblGerando_, progresso_);
    station_ = std::make_unique<FinalClassificationStation>(
        db_, StationScreen{controls_, *lists_, *this, dialogs_, *this, *this},
        std::make_shared<labels::DefaultPrinterText>());
    // Needs station_ already assigned, because guarded reaches through it when the database fails.
    // The company name below is read after this step, and a failure here still lets the
    // constructor finish.
    guarded([this] { station_->create(); });
    // Plants with several companies on one line need to see which one this station serves.
    auto* empresa =
        new QLabel(QStringLiteral("Empresa: %1").arg(station_->parts().context.empresa), ToolBar1);
    empresa->setObjectName(QStringLiteral("lblEmpresa"));
    ToolBar1->layout()->addWidget(empresa);
}

TF_ClassificacaoFinal::~TF_ClassificacaoFinal() {
    // A window can be destroyed without ever receiving a close event, so the timers are stopped
    // here as well.
    for (QTimer& t : timers_)
        t.stop();
}

// Runs one step and turns its exceptions into an error box. The catches go from the most specific
// type to the most general: a DbError is also an AppError, and caught as one it would not mark the
// connection as suspect. After a failure the caller simply continues, so a result the step was to
// fill in keeps the value it had before.
void TF_ClassificacaoFinal::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const db::DbError& e) {
        station_->parts().connection.suspect();
        dialogs_.showError(e.message());
    } catch (const AppError& e) {
        dialogs_.showError(e.message());
    } catch (const std::exception& e) {
        dialogs_.showError(QString::fromLocal8Bit(e.what()));
    }
}

void TF_ClassificacaoFinal::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    if (started_)
        return;
    // Qt sends a show event again whenever the window is hidden and shown; the flag is set before
    // queuing so that start-up is scheduled only once.
    started_ = true;
    // The start-up may ask for a printer port or show a message: it runs once the window is
    // on screen, not inside its show event.
    QTimer::singleShot(0, this, [this] {
        if (closed_)  // closed before it got going: nothing to start
            return;
        guarded([this] { station_->startUp(); });
        // Checked outside the guarded step, since start-up may have failed or left the station
        // with no reader to follow.
        if (station_->parts().devices.reader())
            indicador_->follow(station_->parts().devices.reader());
    });
}

void TF_ClassificacaoFinal::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        // Set before the dialogs are rejected, so another close event arriving meanwhile skips the
        // shutdown and goes straight to the base class.
        closed_ = true;
        // A message or question still open over the station goes with it, so whoever runs
        // the station modally gets control back.
        for (QDialog* dialog : findChildren<QDialog*>())
            if (dialog->isVisible())
                dialog->reject();
        // Stopped before the station closes, so no tick reaches a station that is already shut
        // down.
        for (QTimer& t : timers_)
            t.stop();
        guarded([this] { station_->close(); });
    }
    TCF_Single_Form7::closeEvent(event);
}

void TF_ClassificacaoFinal::styleBadgeField(const BadgeFieldStyle& style) {
    QFont f = edtCracha_->font();
    f.setPointSize(style.fontSize);
    edtCracha_->setFont(f);
    edtCracha_->setReadOnly(style.readOnly);
    edtCracha_->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; }")
            .arg(style.white ? QStringLiteral("white") : QStringLiteral("palette(button)"),
                 style.redText ? QStringLiteral("red") : QStringLiteral("black")));
    // A height of zero or less means the field keeps its present size.
    if (style.height > 0)
        edtCracha_->resize(edtCracha_->width(), style.height);
}

void TF_ClassificacaoFinal::setStationCaption(bool dif, const QString& hint) {
    lblClassificacao_->setText(dif ? QStringLiteral("Classificação DIF")
                                   : QStringLiteral("Classificação Final"));
    lblClassificacao_->setStyleSheet(dif ? QStringLiteral("color: red;")
                                         : QStringLiteral("color: navy;"));
    lblClassificacao_->setToolTip(hint);
}

// The timer array is mutable so that the const isTimerActive can share this lookup. The enum value
// is used as an index unchecked and must stay within 0 to 3.
QTimer& TF_ClassificacaoFinal::timer(StationTimer t) const {
    return timers_[static_cast<int>(t)];
}

// Starting a timer that is already running restarts its interval from zero.
void TF_ClassificacaoFinal::startTimer(StationTimer t) {
    timer(t).start();
}

void TF_ClassificacaoFinal::stopTimer(StationTimer t) {
    timer(t).stop();
}

bool TF_ClassificacaoFinal::isTimerActive(StationTimer t) const {
    return timer(t).isActive();
}

void TF_ClassificacaoFinal::bringToFront() {
    ForcaJanelaFrente(this);
}

// Paints at once instead of waiting for the event loop, so the change is visible even while a long
// step keeps the loop busy.
void TF_ClassificacaoFinal::repaintNow() {
    repaint();
}

// Stores the path that playOkSound uses later, so it has to run first; until then that path is
// empty and playOkSound makes the same call as beep.
bool TF_ClassificacaoFinal::prepareOkSound() {
    okSound_ = installationSoundFile(QStringLiteral("Ok"));
    return !okSound_.isEmpty() && QFile::exists(okSound_);
}

void TF_ClassificacaoFinal::playOkSound() {
    playSoundFile(okSound_);
}

void TF_ClassificacaoFinal::beep() {
    playSoundFile(QString());
}

// The leading :: selects the free function; without it the method would call itself forever.
void TF_ClassificacaoFinal::playErrorSound() {
    ::playErrorSound();
}

void TF_ClassificacaoFinal::showStatus(StationStatus what, bool ok, const QString& text) {
    status_->show(what, ok, text);
}

// Selector 1 is the first printer; any other value lands on the second.
void TF_ClassificacaoFinal::showPrinterState(int selector, bool ok, const QString& text) {
    status_->show(selector == 1 ? StationStatus::FirstPrinter : StationStatus::SecondPrinter, ok,
                  text);
}

// Only text is cleared: a clipboard holding just an image is left alone.
void TF_ClassificacaoFinal::clearClipboardText() {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->text().isEmpty())
        clipboard->clear();
}

void TF_ClassificacaoFinal::closeStation() {
    close();
}

// Returns true when the key has been used up and must not reach the target. The station sees the
// key first, then come the badge field's own rules, and what remains goes to the base class.
bool TF_ClassificacaoFinal::previewKey(QWidget* target, QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress || dialogs_.modalDialogShowing())
        return TCF_Single_Form7::previewKey(target, event);
    StationKey key;
    key.key = event->key();
    key.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    key.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    key.alt = event->modifiers().testFlag(Qt::AltModifier);
    key.text = event->text();
    // Remembered before the station runs, as the station may move the focus while handling the
    // key.
    QWidget* before = focusWidget();
    bool swallowed = false;
    guarded([&] { swallowed = station_->keyPressed(key); });
    if (swallowed)
        return true;
    // A digit typed elsewhere moved the focus to the badge field: it belongs there.
    if (focusWidget() == edtCracha_ && before != edtCracha_ && !key.text.isEmpty()) {
        // The original event is still addressed to the old widget, so the field gets a copy and
        // the original is consumed. If the field already had the focus, this is skipped and the
        // digit is not entered twice.
        QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
        QApplication::sendEvent(edtCracha_, &copy);
        return true;
    }
    if (target == edtCracha_) {
        if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
            guarded([this] { station_->badgeEnter(); });
            return true;
        }
        if (event->matches(QKeySequence::Paste)) {
            bool swallow = false;
            guarded([&] { swallow = station_->parts().identification.badgePaste(); });
            if (swallow)
                return true;
        }
        // Only single characters are filtered, and a read-only field is left out because insert
        // would write to it regardless.
        if (key.text.size() == 1 && !edtCracha_->isReadOnly()) {
            std::optional<QChar> shown;
            guarded([&] { shown = station_->badgeCharacter(key.text.at(0)); });
            // No character back means the key is refused; an error inside the step ends here too,
            // since shown is then still empty.
            if (!shown)
                return true;
            // A substituted character is inserted in place of the typed one: if 'a' comes back as
            // 'A', the field receives 'A' and the 'a' is dropped. An unchanged character falls
            // through and the field types it itself, as do control characters such as Backspace.
            if (*shown != key.text.at(0) && shown->isPrint()) {
                edtCracha_->insert(QString(*shown));
                return true;
            }
        }
        return false;
    }
    return TCF_Single_Form7::previewKey(target, event);
}

QString TF_ClassificacaoFinal::callerName() const {
    return QString::fromLatin1(kCallerClassificacaoFinal);
}

QDate TF_ClassificacaoFinal::slaughterDate() const {
    return station_->parts().context.dia();
}

void TF_ClassificacaoFinal::SegundaVia(const QString& cracha, const QString& porta,
                                       station::Band banda) {
    // Guarded here because the request comes from the second-copy caller interface, not from a
    // station event. Without a label object nothing is printed and no message appears.
    guarded([&] {
        if (StationLabels* etiquetas = station_->parts().etiquetas)
            etiquetas->segundaVia(cracha, porta, banda);
    });
}

QString TF_ClassificacaoFinal::printerPort(int selector) const {
    return controls_.text(selector == 1 ? StationControl::FirstPrinter
                                        : StationControl::SecondPrinter);
}

std::optional<QString> TF_ClassificacaoFinal::askReprintPort(const QStringList& ports) {
    return dialogs_.askReprintPort(ports);
}

BlankLabelAnswer TF_ClassificacaoFinal::askBlankLabel(const BlankLabelRequest& request) {
    return dialogs_.askBlankLabel(request);
}

void TF_ClassificacaoFinal::showSecondCopy(const QStringList& ports, bool showPorts) {
    dialogs_.showSecondCopy(*this, ports, showPorts);
}

void TF_ClassificacaoFinal::showGrfUpload() {
    dialogs_.showGrfUpload(station_->parts().devices.printers());
}
