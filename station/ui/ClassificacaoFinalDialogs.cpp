// The station's prompts and dialogs: the messages, the questions it asks the operator, and the
// label dialogs. Each counts as modal while open, so the foreground timer leaves it alone.

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "devices/ui/PortSettingsDialog.h"
#include "forms/ui/Mensagem7.h"
#include "forms/ui/OperatorBox.h"
#include "labels/GrfPortFile.h"
#include "labels/ui/ClassificacaoFinalLayout.h"
#include "labels/ui/ClassificacaoFinalPortasImpressoras.h"
#include "labels/ui/ClassificacaoFinalSegundaVia.h"
#include "labels/ui/ImpressaoGRF7.h"
#include "login/ui/VerificaSenha.h"
#include "numedit/ui/NumEdit.h"
#include "station/ui/ClassificacaoFinal.h"
#include "station/ui/ClassificacaoFinalMotivo.h"

namespace {

// The station's messages break lines with CR, as the plant's texts were written.
QString forDisplay(const QString& text) {
    // CR LF pairs are replaced first. Done the other way round, "A\r\nB" would turn into "A\n\nB"
    // and show an empty line. The work is done on a copy, so the caller's text stays as it was.
    return QString(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A modal window counted while it is open, so the foreground timer leaves it alone.
class ModalScope final {
  public:
    // A depth rather than a flag, because dialogs can nest: with two open the count is 2, and
    // closing the inner one leaves 1, still modal. The counter is held by reference and must
    // outlive the scope.
    explicit ModalScope(int& depth) : depth_(depth) { ++depth_; }
    ~ModalScope() { --depth_; }
    // A copy would run the destructor a second time and lower the count twice for one increment.
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    int& depth_;
};

}  // namespace

void TF_ClassificacaoFinal::showMessage(const QString& text, int fontSize) {
    TF_Mensagem7 form(this);
    // Recorded so that closeFormMessage can dismiss this form while exec() is still waiting below.
    mensagem_ = &form;
    form.showLargeMessage(forDisplay(text), fontSize);
    const ModalScope modal(modalDepth_);
    form.exec();
}

void TF_ClassificacaoFinal::showFormMessage(const QString& text, int fontSize) {
    TF_Mensagem7 form(this);
    mensagem_ = &form;
    // A positive size selects the large message; zero or less selects the panel form, which takes
    // no font size.
    if (fontSize > 0)
        form.showLargeMessage(forDisplay(text), fontSize);
    else
        form.showPanelMessage(forDisplay(text));
    const ModalScope modal(modalDepth_);
    form.exec();
}

void TF_ClassificacaoFinal::showPanelMessage(const QString& text) {
    TF_Mensagem7 form(this);
    mensagem_ = &form;
    form.showPanelMessage(forDisplay(text));
    const ModalScope modal(modalDepth_);
    form.exec();
}

bool TF_ClassificacaoFinal::askConfirmation(const QString& question) {
    // Not the auto-closing message form: a question is never answered by the timer.
    TF_Mensagem7 form(this);
    form.askConfirmation(forDisplay(question));
    const ModalScope modal(modalDepth_);
    form.exec();
    // exec() returns only after the form has closed, so the answer read here is final.
    return form.vConfirmado;
}

// Closes the message by clicking its own button, so the same handler runs as when the operator
// presses it. Does nothing if no message is recorded or it is not visible.
void TF_ClassificacaoFinal::closeFormMessage() {
    if (mensagem_ && mensagem_->isVisible())
        mensagem_->SpeedButton1->click();
}

void TF_ClassificacaoFinal::showError(const QString& text) {
    const ModalScope modal(modalDepth_);
    showOperatorBox(this, BoxKind::Error, windowTitle(), text);
}

QString TF_ClassificacaoFinal::askPrinterPort(const QString& prompt) {
    TF_Mensagem7 form(this);
    mensagem_ = &form;
    QString chosen;
    // Captures a local by reference, which works because exec() below does not return until the
    // form is done. If no port is chosen the result stays empty; if the callback runs more than
    // once, the last port wins.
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
    // No login is reported as no value, never as an empty user name. On success the typed name is
    // normalised, so " op1 " is returned as "OP1".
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
    // The flag separates cancelling from confirming an empty field: the first gives no value, the
    // second an empty string.
    if (!ok)
        return std::nullopt;
    return answer;
}

bool TF_ClassificacaoFinal::editPortSettings(PortSettings& settings) {
    PortSettingsDialog dialog(settings, this);
    const ModalScope modal(modalDepth_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written back only after the dialog is accepted; on false the caller has nothing new to
    // apply.
    settings = dialog.settings();
    return true;
}

void TF_ClassificacaoFinal::runReasonDialog(DisqualificationReasons& dialog) {
    TF_ClassificacaoFinalMotivo window(dialog, this);
    const ModalScope modal(modalDepth_);
    window.runModal();
}

// The depth covers the dialogs opened through ModalScope, and Qt's active modal widget covers
// those opened elsewhere. previewKey relies on this to keep keys meant for a dialog away from the
// station.
bool TF_ClassificacaoFinal::modalDialogShowing() const {
    return modalDepth_ > 0 || QApplication::activeModalWidget() != nullptr;
}

// Resets the bar before showing it, so the previous run's value never appears. The direct repaints
// draw it even if the work that follows does not return to the event loop. A maximum of 0 makes Qt
// show a busy indicator instead of a percentage.
void LabelGauge::start(int maximum) {
    bar_->setRange(0, maximum);
    bar_->setValue(0);
    caption_->show();
    bar_->show();
    caption_->repaint();
    bar_->repaint();
}

// One step per call: after start(3), three calls fill the bar, and a fourth changes nothing
// because Qt ignores a value beyond the range.
void LabelGauge::advance() {
    bar_->setValue(bar_->value() + 1);
    bar_->repaint();
}

void LabelGauge::hide() {
    caption_->hide();
    bar_->hide();
}

QString TF_ClassificacaoFinal::printerPort(int selector) const {
    return controls_.text(selector == 1 ? StationControl::FirstPrinter
                                        : StationControl::SecondPrinter);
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
    // Without a positive layout number the field keeps the dialog's own initial value.
    if (request.layout > 0)
        dialog.NumEdit1->setValue(static_cast<double>(request.layout));
    dialog.Label2->setText(request.description);
    for (const QString& port : request.ports)
        dialog.addPort(port);
    const ModalScope modal(modalDepth_);
    BlankLabelAnswer answer;
    // The remaining fields are filled in even when the dialog is cancelled, so callers must check
    // confirmed before using them.
    answer.confirmed = dialog.exec() == QDialog::Accepted;
    answer.layout = dialog.layoutNumber();
    answer.quantity = dialog.ed_quantidade->value();
    answer.port = dialog.port();
    return answer;
}

void TF_ClassificacaoFinal::showSecondCopy(const QStringList& ports, bool showPorts) {
    // The window is passed twice: as the caller that supplies the slaughter date and prints the
    // copy, and as the parent widget. The ports list is ignored unless showPorts is set.
    TF_ClassificacaoFinalSegundaVia dialog(*this, db_, this);
    if (showPorts)
        dialog.showPorts(ports);
    const ModalScope modal(modalDepth_);
    dialog.exec();
}

void TF_ClassificacaoFinal::showGrfUpload() {
    TF_ImpressaoGRF7 dialog(db_, station_->parts().devices.printers(),
                            labels::GrfPortFile::defaultPath(), this);
    const ModalScope modal(modalDepth_);
    dialog.exec();
}
