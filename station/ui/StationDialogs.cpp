
/*
 * Runs the station's dialogs over the owner window: each call blocks until the operator closes the
 * dialog, then turns the outcome into a return value, with nullopt or false for a cancelled one. A
 * ModalScope raises modalDepth_ around each of these calls, and modalDialogShowing() reads it. The
 * message forms that closeFormMessage() may close also leave their address in mensagem_, which
 * clears itself when the form is destroyed. LabelGauge stands apart: it drives a caption and a bar
 * it is given, without opening a window.
 */
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "devices/ui/PortSettingsDialog.h"
#include "forms/ui/Aviso.h"
#include "forms/ui/Mensagem7.h"
#include "forms/ui/OperatorBox.h"
#include "labels/GrfPortFile.h"
#include "labels/ui/ClassificacaoFinalLayout.h"
#include "labels/ui/ClassificacaoFinalPortasImpressoras.h"
#include "labels/ui/ClassificacaoFinalSegundaVia.h"
#include "labels/ui/ImpressaoGRF7.h"
#include "login/ui/VerificaSenha.h"
#include "numedit/ui/NumEdit.h"
#include "station/SecondCopyCaller.h"
#include "station/ui/ClassificacaoFinalMotivo.h"
#include "station/ui/StationDialogs.h"

namespace {

// The station's messages break lines with CR, as the plant's texts were written.
QString forDisplay(const QString& text) {
    // The pair goes first: replacing the single CR first would turn "a\r\nb" into two line breaks
    // instead of one.
    return QString(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A modal window counted while it is open, so the foreground timer leaves it alone.
class ModalScope final {
  public:
    // A counter rather than a flag, because dialogs can nest: with two open the depth is 2, and
    // closing the inner one leaves 1, still modal.
    explicit ModalScope(int& depth) : depth_(depth) { ++depth_; }
    ~ModalScope() { --depth_; }
    // A copy would lower the depth a second time without having raised it.
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    int& depth_;
};

}  // namespace

void StationDialogs::showMessage(const QString& text, int fontSize) {
    TF_Mensagem7 form(&owner_);
    // exec() below runs an event loop, so closeFormMessage() can be called while this form is
    // open; this pointer is how it finds the form.
    mensagem_ = &form;
    form.showLargeMessage(forDisplay(text), fontSize);
    const ModalScope modal(modalDepth_);
    form.exec();
}

void StationDialogs::showFormMessage(const QString& text, int fontSize) {
    TF_Mensagem7 form(&owner_);
    mensagem_ = &form;
    // Zero or a negative size means no large text: the message goes on the form's panel instead.
    if (fontSize > 0)
        form.showLargeMessage(forDisplay(text), fontSize);
    else
        form.showPanelMessage(forDisplay(text));
    const ModalScope modal(modalDepth_);
    form.exec();
}

void StationDialogs::showPanelMessage(const QString& text) {
    TF_Mensagem7 form(&owner_);
    mensagem_ = &form;
    form.showPanelMessage(forDisplay(text));
    const ModalScope modal(modalDepth_);
    form.exec();
}

bool StationDialogs::askConfirmation(const QString& question) {
    // Not the auto-closing message form: a question is never answered by the timer.
    TF_Mensagem7 form(&owner_);
    // mensagem_ is left alone here, so closeFormMessage() has no way to reach this question and
    // close it.
    form.askConfirmation(forDisplay(question));
    const ModalScope modal(modalDepth_);
    form.exec();
    return form.vConfirmado;
}

void StationDialogs::closeFormMessage() {
    // The pointer is null once the form is gone, and the visibility test skips one that is not on
    // screen. Clicking the form's own button closes it by the same path as the operator's click.
    if (mensagem_ && mensagem_->isVisible())
        mensagem_->SpeedButton1->click();
}

void StationDialogs::showError(const QString& text) {
    const ModalScope modal(modalDepth_);
    showOperatorBox(&owner_, BoxKind::Error, owner_.windowTitle(), text);
}

QString StationDialogs::askPrinterPort(const QString& prompt) {
    TF_Mensagem7 form(&owner_);
    mensagem_ = &form;
    // Filled by the callback while exec() runs. If no port is chosen the callback leaves it empty,
    // and the caller gets an empty string.
    QString chosen;
    form.onPortChosen = [&chosen](const QString& porta) { chosen = porta; };
    form.askPort(prompt, false);
    const ModalScope modal(modalDepth_);
    form.exec();
    return chosen;
}

std::optional<QString> StationDialogs::askLogin() {
    TF_VerificaSenha login(db_, &owner_);
    const ModalScope modal(modalDepth_);
    login.exec();
    // The form's own flag decides, not the result of exec().
    if (!login.Conectou)
        return std::nullopt;
    // The name is normalised before it is returned: " operador " comes back as "OPERADOR".
    return login.Usuario->text().trimmed().toUpper();
}

std::optional<QString> StationDialogs::askText(const QString& caption, const QString& prompt) {
    bool ok = false;
    const ModalScope modal(modalDepth_);
    const QString answer =
        QInputDialog::getText(&owner_, caption, prompt, QLineEdit::Normal, QString(), &ok);
    // ok tells Cancel from an empty answer: OK on an empty field returns an empty string, Cancel
    // returns nullopt.
    if (!ok)
        return std::nullopt;
    return answer;
}

bool StationDialogs::editPortSettings(PortSettings& settings) {
    PortSettingsDialog dialog(settings, &owner_);
    const ModalScope modal(modalDepth_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after acceptance, so a cancelled dialog leaves the caller's settings as they
    // were.
    settings = dialog.settings();
    return true;
}

void StationDialogs::runReasonDialog(DisqualificationReasons& dialog) {
    TF_ClassificacaoFinalMotivo window(dialog, &owner_);
    const ModalScope modal(modalDepth_);
    window.runModal();
}

bool StationDialogs::modalDialogShowing() const {
    // The second test also catches modal windows opened elsewhere, which never pass through
    // ModalScope.
    return modalDepth_ > 0 || QApplication::activeModalWidget() != nullptr;
}

void LabelGauge::start(int maximum) {
    // A maximum of 0 gives the range 0 to 0, which Qt draws as a busy indicator rather than a
    // percentage.
    bar_->setRange(0, maximum);
    bar_->setValue(0);
    caption_->show();
    bar_->show();
    // repaint() draws at once; a plain update would wait for the event loop, which does not run
    // while the caller is busy between steps.
    caption_->repaint();
    bar_->repaint();
}

void LabelGauge::advance() {
    // QProgressBar ignores a value above its maximum, so one step too many leaves the bar full.
    bar_->setValue(bar_->value() + 1);
    bar_->repaint();
}

void LabelGauge::hide() {
    caption_->hide();
    bar_->hide();
}

std::optional<QString> StationDialogs::askReprintPort(const QStringList& ports) {
    TF_ClassificacaoFinalPortasImpressoras dialog(&owner_);
    dialog.setPorts(ports);
    const ModalScope modal(modalDepth_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.port();
}

BlankLabelAnswer StationDialogs::askBlankLabel(const BlankLabelRequest& request) {
    TF_ClassificacaoFinalLayout dialog(db_, &owner_);
    // A layout of 0 or less leaves the number field as the dialog set it up.
    if (request.layout > 0)
        dialog.NumEdit1->setValue(static_cast<double>(request.layout));
    dialog.Label2->setText(request.description);
    for (const QString& port : request.ports)
        dialog.addPort(port);
    const ModalScope modal(modalDepth_);
    BlankLabelAnswer answer;
    // The other fields are filled in even after a cancel, so confirmed must be looked at before
    // they are used.
    answer.confirmed = dialog.exec() == QDialog::Accepted;
    answer.layout = dialog.layoutNumber();
    answer.quantity = dialog.ed_quantidade->value();
    answer.port = dialog.port();
    return answer;
}

void StationDialogs::showSecondCopy(SecondCopyCaller& caller, const QStringList& ports,
                                    bool showPorts) {
    TF_ClassificacaoFinalSegundaVia dialog(caller, db_, &owner_);
    if (showPorts)
        dialog.showPorts(ports);
    const ModalScope modal(modalDepth_);
    dialog.exec();
}

bool StationDialogs::askYesNo(const QString& text) {
    TF_Aviso aviso(&owner_);
    aviso.lblAviso->setText(forDisplay(text));
    aviso.btnOk->hide();
    aviso.btnSim->show();
    aviso.btnNao->show();
    const ModalScope modal(modalDepth_);
    aviso.exec();
    // Anything but an explicit Yes counts as No, however the window was closed.
    return aviso.resposta == TF_Aviso::kSim;
}

void StationDialogs::showGrfUpload(const labels::PrinterChannels& printers) {
    TF_ImpressaoGRF7 dialog(db_, printers, labels::GrfPortFile::defaultPath(), &owner_);
    const ModalScope modal(modalDepth_);
    dialog.exec();
}
