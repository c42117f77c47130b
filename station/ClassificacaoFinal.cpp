/*
 * Shows the final classification station as a Qt window and carries events between its widgets and
 * FinalClassificationStation, which holds the station's logic. Timers and keys go into the station
 * through guarded(), which turns exceptions into messages; the station answers through the view
 * methods, naming widgets by StationControl, which widgetOf() looks up. Dialogs opened here block
 * in a nested event loop, so modalDepth_ records that one is open and previewKey() then leaves
 * keys alone. Start-up runs once after the first show, and shutdown once at the first close.
 */
#include "ClassificacaoFinal.h"

#include "station/StatusStrip.h"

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
#include <QMessageBox>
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
#include "forms/base/Mensagem7.h"
#include "forms/base/Sounds.h"
#include "forms/login/VerificaSenha.h"
#include "forms/numedit/NumEdit.h"
#include "host/platform/ForegroundWindow.h"
#include "host/session/InstallationSettings.h"
#include "labels/tsprn/DefaultPrinterText.h"
#include "station/labels/ClassificacaoFinalLayout.h"
#include "station/labels/ClassificacaoFinalPortasImpressoras.h"
#include "station/labels/ClassificacaoFinalSegundaVia.h"
#include "station/logic/OccurrenceList.h"
#include "station/logic/ReferenceList.h"

namespace {

// The station's messages break lines with CR, as the plant's texts were written.
QString forDisplay(const QString& text) {
    // The pair is replaced before the lone CR: the other way round, "a\r\nb" would become two line
    // breaks instead of one.
    return QString(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A modal window counted while it is open, so the foreground timer leaves it alone.
class ModalScope final {
  public:
    // Holds a reference to the counter, so nested windows add up: a question opened over a message
    // makes the depth 2, and closing it gives 1, still modal.
    explicit ModalScope(int& depth) : depth_(depth) { ++depth_; }
    ~ModalScope() { --depth_; }
    // A copy would lower the counter a second time for a single increment.
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    int& depth_;
};

}  // namespace

// The order matters: buildScreen() makes the widgets the later steps use, and station_ must exist
// before guarded() runs, because its database handler calls the station.
TF_ClassificacaoFinal::TF_ClassificacaoFinal(db::Database& db, QWidget* parent)
    : TCF_Single_Form7(parent), db_(db), warnings_(this) {
    setObjectName(QStringLiteral("F_ClassificacaoFinal"));
    setWindowTitle(QStringLiteral("Classificação Final"));
    buildScreen();
    // Milliseconds, indexed by the value of StationTimer: index 2 fires timerFired with the
    // enumerator of value 2 each 2800 ms. Reordering the enum without this array would give the
    // timers each other's intervals.
    const int intervals[] = {5000, 1000, 2800, 680};
    for (int i = 0; i < 4; ++i) {
        timers_[i].setInterval(intervals[i]);
        // Connecting does not start the timer; startTimer() does.
        connect(&timers_[i], &QTimer::timeout, this, [this, i] {
            guarded([this, i] { station_->timerFired(static_cast<StationTimer>(i)); });
        });
    }
    gauge_ = std::make_unique<LabelGauge>(lblGerando_, progresso_);
    station_ = std::make_unique<FinalClassificationStation>(
        db_, *this, std::make_shared<labels::DefaultPrinterText>());
    // A failure in create() is shown to the operator and construction goes on, so the window still
    // exists afterwards.
    guarded([this] { station_->create(); });
    // Plants with several companies on one line need to see which one this station serves.
    auto* empresa =
        new QLabel(QStringLiteral("Empresa: %1").arg(station_->v_DEFAULT_COMPANY), ToolBar1);
    empresa->setObjectName(QStringLiteral("lblEmpresa"));
    // The label's text was taken once, after create() had run; a later change of v_DEFAULT_COMPANY
    // does not reach it.
    ToolBar1->layout()->addWidget(empresa);
}

// Covers a window destroyed without a close event, where closeEvent() did not stop the timers.
TF_ClassificacaoFinal::~TF_ClassificacaoFinal() {
    for (QTimer& t : timers_)
        t.stop();
}

// Runs one step of the station and shows what it throws, so that these exceptions do not travel
// into Qt's event loop. The database error is caught first because it is also an AppError, and the
// first matching handler wins; it alone makes the station suspect its connection. The caller
// carries on after a failed step, so a result the step was to set keeps its initial value.
void TF_ClassificacaoFinal::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const db::DbError& e) {
        station_->suspeitarDaConexao();
        showError(e.message());
    } catch (const AppError& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
}

void TF_ClassificacaoFinal::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    if (started_)
        return;
    // Set before the start-up is queued, since a window hidden and shown again gets another show
    // event and would otherwise start the station twice.
    started_ = true;
    // The start-up may ask for a printer port or show a message: it runs once the window is
    // on screen, not inside its show event.
    QTimer::singleShot(0, this, [this] {
        if (closed_)  // closed before it got going: nothing to start
            return;
        guarded([this] { station_->startUp(); });
        // Outside the guarded step, so a reader opened before start-up failed is still followed;
        // with no reader the indicator is left as it is.
        if (station_->leitor())
            indicador_->follow(station_->leitor());
    });
}

void TF_ClassificacaoFinal::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        // Set first, because rejecting dialogs and closing the station can bring another close
        // event in here, which must not shut down twice. It also cancels a start-up still queued.
        closed_ = true;
        // A message or question still open over the station goes with it, so whoever runs
        // the station modally gets control back.
        for (QDialog* dialog : findChildren<QDialog*>())
            if (dialog->isVisible())
                dialog->reject();
        // Stopped before the station closes, so no timeout calls a station that is shutting down.
        for (QTimer& t : timers_)
            t.stop();
        // An error while closing is shown, and the event still goes on to the base class below.
        guarded([this] { station_->close(); });
    }
    TCF_Single_Form7::closeEvent(event);
}

// Gives null for a control that has no widget registered, which is why the methods below test the
// pointer and quietly do nothing, or answer false or empty text.
QWidget* TF_ClassificacaoFinal::widgetOf(StationControl control) const {
    return controls_.value(int(control));
}

void TF_ClassificacaoFinal::setVisible(StationControl control, bool visible) {
    if (QWidget* w = widgetOf(control)) {
        w->setVisible(visible);
        // A combo is raised above its siblings when shown, so one that overlaps another widget is
        // not left beneath it.
        if (visible && qobject_cast<QComboBox*>(w))
            w->raise();
    }
}

// Asks whether the control would show if the window did, not whether it is on screen now.
// QWidget::isVisible() would answer false while the window is hidden, and CarcassSave decides by
// this answer whether occurrences are written and whether the address counts.
bool TF_ClassificacaoFinal::isVisible(StationControl control) const {
    const QWidget* w = widgetOf(control);
    return w && w->isVisibleTo(const_cast<TF_ClassificacaoFinal*>(this));
}

void TF_ClassificacaoFinal::setEnabled(StationControl control, bool enabled) {
    if (QWidget* w = widgetOf(control))
        w->setEnabled(enabled);
}

bool TF_ClassificacaoFinal::isEnabled(StationControl control) const {
    const QWidget* w = widgetOf(control);
    return w && w->isEnabled();
}

void TF_ClassificacaoFinal::setChecked(StationControl control, bool checked) {
    if (auto* box = qobject_cast<QCheckBox*>(widgetOf(control)))
        box->setChecked(checked);
}

bool TF_ClassificacaoFinal::isChecked(StationControl control) const {
    const auto* box = qobject_cast<const QCheckBox*>(widgetOf(control));
    return box && box->isChecked();
}

// On a combo that is not editable, text matching no item leaves the selection unchanged.
void TF_ClassificacaoFinal::setText(StationControl control, const QString& text) {
    QWidget* w = widgetOf(control);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentText(text);
}

QString TF_ClassificacaoFinal::text(StationControl control) const {
    const QWidget* w = widgetOf(control);
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return {};
}

// A control that is hidden, disabled or takes no focus leaves the focus where it was.
void TF_ClassificacaoFinal::focus(StationControl control) {
    if (QWidget* w = widgetOf(control); w && canFocus(control))
        w->setFocus(Qt::OtherFocusReason);
}

// Uses the focus widget of this window, which Qt keeps even while another window is active. A
// focused widget that is not registered gives Other.
StationControl TF_ClassificacaoFinal::focused() const {
    const QWidget* f = focusWidget();
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it)
        if (it.value() == f)
            return static_cast<StationControl>(it.key());
    return StationControl::Other;
}

bool TF_ClassificacaoFinal::canFocus(StationControl control) const {
    const QWidget* w = widgetOf(control);
    return w && w->isVisibleTo(const_cast<TF_ClassificacaoFinal*>(this)) && w->isEnabled() &&
           w->focusPolicy() != Qt::NoFocus;
}

void TF_ClassificacaoFinal::styleBadgeField(const BadgeFieldStyle& style) {
    QFont f = edtCracha_->font();
    f.setPointSize(style.fontSize);
    edtCracha_->setFont(f);
    // Read-only also matters to previewKey(), which then skips the station's character filter.
    edtCracha_->setReadOnly(style.readOnly);
    edtCracha_->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; }")
            .arg(style.white ? QStringLiteral("white") : QStringLiteral("palette(button)"),
                 style.redText ? QStringLiteral("red") : QStringLiteral("black")));
    // A height of zero or less means keep the current one.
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

void TF_ClassificacaoFinal::showList(StationControl control, const ReferenceList& list) {
    auto* combo = qobject_cast<QComboBox*>(widgetOf(control));
    if (!combo)
        return;
    // Clearing and refilling would emit index changes that look like a choice made by the
    // operator; the blocker holds them back until the list is complete.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const QVariantMap& row : list.rows())
        combo->addItem(row.value(list.textColumn()).toString(), row.value(list.keyColumn()));
    // An index of -1 leaves the combo with nothing selected.
    combo->setCurrentIndex(list.current());
}

// Both grids are rewritten in place: setRowCount drops surplus rows, so going from 3 lots to 2
// removes the last row, and setItem deletes the item it replaces. The table owns the items created
// here.
void TF_ClassificacaoFinal::showLotLists(const QList<LotCount>& classified,
                                         const QList<LotCount>& toClassify) {
    gridClassificado_->setRowCount(static_cast<int>(classified.size()));
    for (int r = 0; r < classified.size(); ++r) {
        const LotCount& c = classified.at(r);
        gridClassificado_->setItem(r, 0, new QTableWidgetItem(QString::number(c.lote)));
        gridClassificado_->setItem(r, 1, new QTableWidgetItem(c.especie));
        gridClassificado_->setItem(r, 2, new QTableWidgetItem(QString::number(c.quantidade)));
    }
    gridAClassificar_->setRowCount(static_cast<int>(toClassify.size()));
    for (int r = 0; r < toClassify.size(); ++r) {
        const LotCount& c = toClassify.at(r);
        gridAClassificar_->setItem(r, 0, new QTableWidgetItem(QString::number(c.lote)));
        gridAClassificar_->setItem(r, 1, new QTableWidgetItem(QString::number(c.quantidade)));
    }
}

void TF_ClassificacaoFinal::showRecent(const QList<RecentCarcass>& rows, int currentRow) {
    gridRecentes_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const RecentCarcass& c = rows.at(r);
        gridRecentes_->setItem(r, 0, new QTableWidgetItem(QString::number(c.sequencia)));
        gridRecentes_->setItem(r, 1, new QTableWidgetItem(c.banda));
        gridRecentes_->setItem(r, 2, new QTableWidgetItem(c.hora));
        gridRecentes_->setItem(r, 3, new QTableWidgetItem(c.habilitacao));
    }
    // A negative row means no row is to be selected by this call; the grid's selection is not
    // cleared.
    if (currentRow >= 0)
        gridRecentes_->selectRow(currentRow);
}

// Gives -1 when the grid has no current row.
int TF_ClassificacaoFinal::recentRow() const {
    return gridRecentes_->currentRow();
}

void TF_ClassificacaoFinal::showOccurrences(const OccurrenceList& list) {
    gridOcorrencias_->setRowCount(list.size());
    for (int r = 0; r < list.size(); ++r) {
        gridOcorrencias_->setItem(r, 0, new QTableWidgetItem(list.rows().at(r).banda));
        gridOcorrencias_->setItem(r, 1, new QTableWidgetItem(list.rows().at(r).codigo));
    }
}

// Gives -1 when no occurrence is current, so the caller must test it before using it as an index.
int TF_ClassificacaoFinal::occurrenceRow() const {
    return gridOcorrencias_->currentRow();
}

// The style sheet finds the panel and grid by object name, so renaming either widget would lose
// the colours. The add button is disabled while the mode is on; the remove button stays usable.
void TF_ClassificacaoFinal::setDeleteModeLook(bool on) {
    const QString panel = on ? QStringLiteral("red") : QStringLiteral("palette(button)");
    const QString captions = on ? QStringLiteral("white") : QStringLiteral("black");
    pnlOcorrencias_->setStyleSheet(
        QStringLiteral("#pnlOcorrencias { background: %1; } #pnlOcorrencias QLabel { color: %2; }"
                       "#gridOcorrencias { background: %3; }")
            .arg(panel, captions,
                 on ? QStringLiteral("#8080FF") : QStringLiteral("palette(base)")));
    btnMais_->setEnabled(!on);
    btnMais_->setStyleSheet(on ? QStringLiteral("color: white;") : QStringLiteral("color: navy;"));
    btnMenos_->setStyleSheet(on ? QStringLiteral("color: white;") : QStringLiteral("color: red;"));
}

// The enumerator's value is the index, as in the constructor, so StationTimer must stay within 0
// to 3.
QTimer& TF_ClassificacaoFinal::timer(StationTimer t) const {
    return timers_[static_cast<int>(t)];
}

void TF_ClassificacaoFinal::startTimer(StationTimer t) {
    timer(t).start();
}

void TF_ClassificacaoFinal::stopTimer(StationTimer t) {
    timer(t).stop();
}

bool TF_ClassificacaoFinal::isTimerActive(StationTimer t) const {
    return timer(t).isActive();
}

// Returns only when the operator has closed the message. Timers keep firing meanwhile, and a
// transaction left open would keep its locks for as long, which is why CarcassSave holds messages
// back until its own has ended.
void TF_ClassificacaoFinal::showMessage(const QString& text, int fontSize) {
    TF_Mensagem7 form(this);
    mensagem_ = &form;
    form.showLargeMessage(forDisplay(text), fontSize);
    const ModalScope modal(modalDepth_);
    form.exec();
}

// A font size above zero selects the large message; zero or less selects the panel form, which
// takes no size.
void TF_ClassificacaoFinal::showFormMessage(const QString& text, int fontSize) {
    TF_Mensagem7 form(this);
    mensagem_ = &form;
    if (fontSize > 0)
        form.showLargeMessage(forDisplay(text), fontSize);
    else
        form.showPanelMessage(forDisplay(text));
    const ModalScope modal(modalDepth_);
    form.exec();
}

void TF_ClassificacaoFinal::closeFormMessage() {
    // Goes through the form's own button, so whatever a click by the operator sets off happens
    // here too.
    if (mensagem_ && mensagem_->isVisible())
        mensagem_->SpeedButton1->click();
}

void TF_ClassificacaoFinal::showError(const QString& text) {
    const ModalScope modal(modalDepth_);
    QMessageBox::critical(this, windowTitle(), text);
}

QString TF_ClassificacaoFinal::askPrinterPort(const QString& prompt) {
    TF_Mensagem7 form(this);
    mensagem_ = &form;
    QString chosen;
    // The callback writes to a local variable, which works because exec() returns before that
    // variable goes out of scope. If no port is chosen the result is empty text.
    form.onPortChosen = [&chosen](const QString& porta) { chosen = porta; };
    form.askPort(prompt, false);
    const ModalScope modal(modalDepth_);
    form.exec();
    return chosen;
}

std::optional<QString> TF_ClassificacaoFinal::askLogin() {
    TF_VerificaSenha login(db_, this);
    const ModalScope modal(modalDepth_);
    login.exec();
    // The login's own flag decides, not the result of exec(). The name comes back trimmed and in
    // capitals, so " ana " gives "ANA".
    if (!login.Conectou)
        return std::nullopt;
    return login.Usuario->text().trimmed().toUpper();
}

std::optional<QString> TF_ClassificacaoFinal::askText(const QString& caption,
                                                      const QString& prompt) {
    bool ok = false;
    const ModalScope modal(modalDepth_);
    const QString answer =
        QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, QString(), &ok);
    // Cancelling gives no value, while confirming an empty field gives an empty string; callers
    // can tell the two apart.
    if (!ok)
        return std::nullopt;
    return answer;
}

// The caller's settings change only when the dialog is accepted; a cancelled edit leaves them as
// they were.
bool TF_ClassificacaoFinal::editPortSettings(PortSettings& settings) {
    PortSettingsDialog dialog(settings, this);
    const ModalScope modal(modalDepth_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

// The counter covers windows opened through the methods here; the second test catches modal
// windows opened elsewhere in the application.
bool TF_ClassificacaoFinal::modalDialogShowing() const {
    return modalDepth_ > 0 || QApplication::activeModalWidget() != nullptr;
}

void TF_ClassificacaoFinal::bringToFront() {
    ForcaJanelaFrente(this);
}

void TF_ClassificacaoFinal::repaintNow() {
    repaint();
}

// Stores the path that playOkSound() later plays without checking it, so this must run first and
// its answer tells whether the file is there.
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

// The leading :: on the call is essential: without it the name would resolve to this method, which
// would call itself without end.
void TF_ClassificacaoFinal::playErrorSound() {
    ::playErrorSound();
}

void TF_ClassificacaoFinal::showStatus(StationStatus what, bool ok, const QString& text) {
    status_->show(what, ok, text);
}

// Selector 1 is the first printer and any other value the second, the same rule as in
// printerPort().
void TF_ClassificacaoFinal::showPrinterState(int selector, bool ok, const QString& text) {
    status_->show(selector == 1 ? StationStatus::FirstPrinter : StationStatus::SecondPrinter, ok,
                  text);
}

void TF_ClassificacaoFinal::clearClipboardText() {
    QClipboard* clipboard = QApplication::clipboard();
    // Cleared only when it holds text, so a clipboard with just an image is left alone.
    if (!clipboard->text().isEmpty())
        clipboard->clear();
}

// Goes through closeEvent(), so the station gets the same shutdown as when the operator closes the
// window.
void TF_ClassificacaoFinal::closeStation() {
    close();
}

// Returns true when the key has been dealt with and must not reach its widget. The station sees
// the key first, then comes a key that moved the focus to the badge field, then the badge field's
// own rules. Keys for other widgets, and those pressed while a modal window is open, take the base
// form's path.
bool TF_ClassificacaoFinal::previewKey(QWidget* target, QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress || modalDialogShowing())
        return TCF_Single_Form7::previewKey(target, event);
    StationKey key;
    key.key = event->key();
    key.ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    key.shift = event->modifiers().testFlag(Qt::ShiftModifier);
    key.alt = event->modifiers().testFlag(Qt::AltModifier);
    key.text = event->text();
    // Taken before the station runs, because comparing it with the focus afterwards is the only
    // sign that the key moved it.
    QWidget* before = focusWidget();
    bool swallowed = false;
    guarded([&] { swallowed = station_->keyPressed(key); });
    if (swallowed)
        return true;
    // A digit typed elsewhere moved the focus to the badge field: it belongs there.
    if (focusWidget() == edtCracha_ && before != edtCracha_ && !key.text.isEmpty()) {
        // With the focus on a list, typing 7 may move it to the badge field; the copy puts the 7
        // there and the original is swallowed, so the old widget does not get it too. sendEvent
        // delivers at once and takes no ownership, so a local object is enough.
        QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
        QApplication::sendEvent(edtCracha_, &copy);
        return true;
    }
    if (target == edtCracha_) {
        // Qt reports the main Enter key and the keypad's as different keys; both confirm the
        // badge.
        if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
            guarded([this] { station_->badgeEnter(); });
            return true;
        }
        // Tested before single characters, since a paste shortcut may carry a one-character
        // control text. If the station does not swallow it, the key still goes through the filter
        // below.
        if (event->matches(QKeySequence::Paste)) {
            bool swallow = false;
            guarded([&] { swallow = station_->badgePaste(); });
            if (swallow)
                return true;
        }
        if (key.text.size() == 1 && !edtCracha_->isReadOnly()) {
            // Stays empty when the station refuses the character and also when the step fails, so
            // in both cases the character is dropped.
            std::optional<QChar> shown;
            guarded([&] { shown = station_->badgeCharacter(key.text.at(0)); });
            if (!shown)
                return true;
            // If the station answers 'A' for a typed 'a', the 'A' is inserted at the cursor and
            // the typed key swallowed. An unchanged character is left for the field to insert
            // itself.
            if (*shown != key.text.at(0) && shown->isPrint()) {
                edtCracha_->insert(QString(*shown));
                return true;
            }
        }
        // Leaves the key to the field without passing through the base form's handling.
        return false;
    }
    return TCF_Single_Form7::previewKey(target, event);
}

// repaint() draws at once instead of waiting for the event loop, so the gauge shows even while the
// work it measures keeps that loop busy. A maximum of 0 turns Qt's bar into a busy indicator
// without a percentage.
void LabelGauge::start(int maximum) {
    bar_->setRange(0, maximum);
    bar_->setValue(0);
    caption_->show();
    bar_->show();
    caption_->repaint();
    bar_->repaint();
}

// After start(3), three calls fill the bar; a fourth changes nothing, because Qt ignores a value
// above the range.
void LabelGauge::advance() {
    bar_->setValue(bar_->value() + 1);
    bar_->repaint();
}

void LabelGauge::hide() {
    caption_->hide();
    bar_->hide();
}

QString TF_ClassificacaoFinal::printerPort(int selector) const {
    return text(selector == 1 ? StationControl::FirstPrinter : StationControl::SecondPrinter);
}

std::optional<QString> TF_ClassificacaoFinal::askReprintPort(const QStringList& ports) {
    TF_ClassificacaoFinalPortasImpressoras dialog(this);
    dialog.setPorts(ports);
    const ModalScope modal(modalDepth_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.port();
}

BlankLabelAnswer TF_ClassificacaoFinal::askBlankLabel(const BlankLabelRequest& request) {
    TF_ClassificacaoFinalLayout dialog(db_, this);
    // A layout of zero or less leaves the dialog's own initial value in the field.
    if (request.layout > 0)
        dialog.NumEdit1->setValue(static_cast<double>(request.layout));
    dialog.Label2->setText(request.description);
    for (const QString& port : request.ports)
        dialog.addPort(port);
    const ModalScope modal(modalDepth_);
    BlankLabelAnswer answer;
    // The fields after this one are read even when the operator cancels, so the caller must test
    // confirmed before using them.
    answer.confirmed = dialog.exec() == QDialog::Accepted;
    answer.layout = dialog.layoutNumber();
    answer.quantity = dialog.ed_quantidade->value();
    answer.port = dialog.port();
    return answer;
}

void TF_ClassificacaoFinal::showSecondCopy(const QStringList& ports, bool showPorts) {
    TF_ClassificacaoFinalSegundaVia dialog(*this, db_, this);
    // When the ports are not to be shown, the list passed in is ignored.
    if (showPorts)
        dialog.showPorts(ports);
    const ModalScope modal(modalDepth_);
    dialog.exec();
}

QString TF_ClassificacaoFinal::callerName() const {
    return QString::fromLatin1(kCallerClassificacaoFinal);
}

QDate TF_ClassificacaoFinal::slaughterDate() const {
    return station_->dataAbate.date();
}

void TF_ClassificacaoFinal::SegundaVia(const QString& cracha, const QString& porta,
                                       const QString& banda) {
    guarded([&] {
        // The label object may be absent, and then nothing is printed. Failures are shown here by
        // guarded() and do not reach the caller.
        if (StationLabels* etiquetas = station_->etiquetas())
            etiquetas->segundaVia(cracha, porta, banda);
    });
}
