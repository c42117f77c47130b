/*
 * Turns Qt events into calls on the station and carries out the screen operations the station asks
 * for in return. The constructor builds the controls, then the station on top of them, and calls
 * create(); the first show queues startUp(), and the first close calls close(). Station steps run
 * through guarded(), which shows their errors in a dialog instead of letting them escape into Qt's
 * event loop. Timers, printer selectors and the badge field are addressed by the station through
 * enums or numbers that are mapped to widgets here.
 */
#include "weighing/ui/ClassificacaoFinalPesagem.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include "db/AppError.h"
#include "devices/ui/ReaderIndicator.h"
#include "forms/ui/Sounds.h"
#include "labels/ui/DefaultPrinterText.h"
#include "session/InstallationSettings.h"
#include "station/ui/GridFill.h"
#include "station/ui/StatusStrip.h"

// buildScreen() must come first: the gauge and the station are handed widgets and lists that it
// creates. The window passes itself for several of the station's screen roles.
TF_ClassificacaoFinalPesagem::TF_ClassificacaoFinalPesagem(db::Database& db, QWidget* parent)
    : TCF_Single_Form7(parent), db_(db), warnings_(this) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalPesagem"));
    setWindowTitle(QStringLiteral("Classificação Final"));
    buildScreen();
    // The list and foreground timers are the classification station's; the message closes
    // after 2.8 s and a keyboard reader has 620 ms for a badge and its Enter.
    const int intervals[] = {5000, 1000, 2800, 620};
    // The index doubles as the StationTimer value, so the intervals must stay in the order of that
    // enum. Index 3, for example, gets 620 ms and is what timer() returns for the enumerator with
    // value 3. Nothing is started here, and i is captured by value because the slot outlives the
    // loop.
    for (int i = 0; i < 4; ++i) {
        timers_[i].setInterval(intervals[i]);
        connect(&timers_[i], &QTimer::timeout, this, [this, i] {
            guarded([this, i] { station_->timerFired(static_cast<StationTimer>(i)); });
        });
    }
    gauge_ = std::make_unique<LabelGauge>(lblGerando_, progresso_);
    station_ = std::make_unique<WeighingStation>(
        db_, StationScreen{controls_, *lists_, *this, dialogs_, *this, *this}, *this,
        std::make_shared<labels::DefaultPrinterText>());
    guarded([this] { station_->create(); });
}

// The timer slots use station_, so the timers are stopped before the members are destroyed.
TF_ClassificacaoFinalPesagem::~TF_ClassificacaoFinalPesagem() {
    for (QTimer& t : timers_)
        t.stop();
}

// Runs a step and shows its failure. Callers continue after an error, so a result set inside the
// step keeps its initial value: in previewKey() a failed keyPressed() leaves swallowed false.
void TF_ClassificacaoFinalPesagem::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const AppError& e) {
        dialogs_.showError(e.message());
    } catch (const std::exception& e) {
        dialogs_.showError(QString::fromLocal8Bit(e.what()));
    }
}

void TF_ClassificacaoFinalPesagem::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    if (started_)
        return;
    // A window can be shown many times, for instance after being hidden; setting the flag before
    // queuing keeps the start-up to a single run.
    started_ = true;
    // The start-up may ask for a printer port or show a message: it runs once the window is
    // on screen, not inside its show event.
    QTimer::singleShot(0, this, [this] {
        // The window may have been closed between the show event and this queued call. Starting
        // then would open the reader port after close() had already run.
        if (closed_)
            return;
        guarded([this] { station_->startUp(); });
        // A reader exists only if the start-up opened one, so the indicator is attached after it
        // and only when there is something to follow.
        if (station_->devices().reader())
            indicador_->follow(station_->devices().reader());
    });
}

void TF_ClassificacaoFinalPesagem::closeEvent(QCloseEvent* event) {
    // A repeated close event goes straight to the base class, so the station is closed once.
    if (!closed_) {
        closed_ = true;
        // Visible dialogs are rejected first, so that one still waiting for an answer ends as
        // cancelled.
        for (QDialog* dialog : findChildren<QDialog*>())
            if (dialog->isVisible())
                dialog->reject();
        // No timeout may reach the station once its label engine and reader are gone.
        for (QTimer& t : timers_)
            t.stop();
        guarded([this] { station_->close(); });
    }
    TCF_Single_Form7::closeEvent(event);
}

void TF_ClassificacaoFinalPesagem::styleBadgeField(const BadgeFieldStyle& style) {
    QFont f = edtCracha_->font();
    f.setPointSize(style.fontSize);
    edtCracha_->setFont(f);
    edtCracha_->setReadOnly(style.readOnly);
    edtCracha_->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; }")
            .arg(style.white ? QStringLiteral("white") : QStringLiteral("palette(button)"),
                 style.redText ? QStringLiteral("red") : QStringLiteral("black")));
    // Zero or a negative height means keep the present one.
    if (style.height > 0)
        edtCracha_->setFixedHeight(style.height);
}

// rightSide is not read: the station asks for the right side in both of its layouts, and only the
// split varies.
void TF_ClassificacaoFinalPesagem::arrange(const StationLayout& layout) {
    // With the occurrences the classified grid takes the upper half; else all of it.
    pnlOcorrencias_->setVisible(layout.splitRight);
}

// The enum value is used as an index without a range check, so a new StationTimer value needs its
// own entry in timers_ and in the constructor's intervals.
QTimer& TF_ClassificacaoFinalPesagem::timer(StationTimer t) const {
    return timers_[static_cast<int>(t)];
}

void TF_ClassificacaoFinalPesagem::startTimer(StationTimer t) {
    timer(t).start();
}

void TF_ClassificacaoFinalPesagem::stopTimer(StationTimer t) {
    timer(t).stop();
}

bool TF_ClassificacaoFinalPesagem::isTimerActive(StationTimer t) const {
    return timer(t).isActive();
}

// Keeps the path for playOkSound(), which does not check it again. False means that no file is
// configured or that the configured one does not exist.
bool TF_ClassificacaoFinalPesagem::prepareOkSound() {
    okSound_ = installationSoundFile(QStringLiteral("Ok"));
    return !okSound_.isEmpty() && QFile::exists(okSound_);
}

void TF_ClassificacaoFinalPesagem::playOkSound() {
    playSoundFile(okSound_);
}

void TF_ClassificacaoFinalPesagem::beep() {
    playSoundFile(QString());
}

// The leading :: selects the global function; the plain name would call this method again without
// end.
void TF_ClassificacaoFinalPesagem::playErrorSound() {
    ::playErrorSound();
}

void TF_ClassificacaoFinalPesagem::showStatus(StationStatus what, bool ok, const QString& text) {
    status_->show(what, ok, text);
}

// Selector 1 is the first printer and any other number counts as the second; printerPort() follows
// the same rule.
void TF_ClassificacaoFinalPesagem::showPrinterState(int selector, bool ok, const QString& text) {
    status_->show(selector == 1 ? StationStatus::FirstPrinter : StationStatus::SecondPrinter, ok,
                  text);
}

void TF_ClassificacaoFinalPesagem::clearClipboardText() {
    QClipboard* clipboard = QApplication::clipboard();
    // Content without text, such as a copied image, is left on the clipboard.
    if (!clipboard->text().isEmpty())
        clipboard->clear();
}

QString TF_ClassificacaoFinalPesagem::printerPort(int selector) const {
    return controls_.text(selector == 1 ? StationControl::FirstPrinter
                                        : StationControl::SecondPrinter);
}

std::optional<QString> TF_ClassificacaoFinalPesagem::askReprintPort(const QStringList& ports) {
    return dialogs_.askReprintPort(ports);
}

BlankLabelAnswer TF_ClassificacaoFinalPesagem::askBlankLabel(const BlankLabelRequest& request) {
    return dialogs_.askBlankLabel(request);
}

// The window passes itself so that the dialog can hand the chosen badge and port back through
// SegundaVia().
void TF_ClassificacaoFinalPesagem::showSecondCopy(const QStringList& ports, bool showPorts) {
    dialogs_.showSecondCopy(*this, ports, showPorts);
}

void TF_ClassificacaoFinalPesagem::showGrfUpload() {
    dialogs_.showGrfUpload(station_->devices().printers());
}

void TF_ClassificacaoFinalPesagem::showClassified(const QList<weighing::WeighedCarcass>& rows) {
    const GridFill fill(gridClassificadas_, rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const weighing::WeighedCarcass& c = rows.at(r);
        const QStringList cells = {QString::number(c.sequencia), c.lote, c.hora, c.usuario};
        // The table takes ownership of each item given to setItem(), so the items are not deleted
        // here.
        for (int col = 0; col < cells.size(); ++col)
            gridClassificadas_->setItem(r, col, new QTableWidgetItem(cells.at(col)));
    }
}

QString TF_ClassificacaoFinalPesagem::callerName() const {
    return QString::fromLatin1(kCallerClassificacaoFinalPesagem);
}

QDate TF_ClassificacaoFinalPesagem::slaughterDate() const {
    return station_->context().dia();
}

// The band is ignored because this station reprints both halves whatever the dialog passes.
void TF_ClassificacaoFinalPesagem::SegundaVia(const QString& cracha, const QString& porta,
                                              station::Band) {
    guarded([&] { station_->secondCopy(cracha, porta); });
}

// Returning true swallows the key. The station's commands see it first, then the badge field's
// rules, then the base class; while a modal dialog is up, only the base class sees it.
bool TF_ClassificacaoFinalPesagem::previewKey(QWidget* target, QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress || dialogs_.modalDialogShowing())
        return TCF_Single_Form7::previewKey(target, event);
    StationKey key;
    key.key = event->key();
    key.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    key.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    key.alt = event->modifiers().testFlag(Qt::AltModifier);
    key.text = event->text();
    bool swallowed = false;
    guarded([&] { swallowed = station_->keyPressed(key); });
    if (swallowed)
        return true;
    if (target == edtCracha_) {
        // Enter is swallowed even when badgeEnter() fails, so it never goes on to the field as an
        // ordinary key.
        if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
            guarded([this] { station_->badgeEnter(); });
            return true;
        }
        if (event->matches(QKeySequence::Paste)) {
            bool swallow = false;
            guarded([&] { swallow = station_->badgePaste(); });
            if (swallow)
                return true;
        }
        // Keys without text, such as the arrows, skip the filter and still move the cursor. A
        // read-only field skips it too.
        if (key.text.size() == 1 && !edtCracha_->isReadOnly()) {
            std::optional<QChar> shown;
            guarded([&] { shown = station_->badgeCharacter(key.text.at(0)); });
            // An empty answer drops the character. A filter that fails gives the same result,
            // since shown is then never set.
            if (!shown)
                return true;
            // A replaced character is inserted by hand and the typed one swallowed: if the filter
            // answers "A" for "a", only "A" appears. An unchanged one falls through, and the field
            // inserts it itself.
            if (*shown != key.text.at(0) && shown->isPrint()) {
                edtCracha_->insert(QString(*shown));
                return true;
            }
        }
        // Keys for the badge field end here and do not go through the base class's key handling.
        return false;
    }
    return TCF_Single_Form7::previewKey(target, event);
}
