#pragma once
// The stations' prompts and dialogs: the messages, the questions they ask the operator, the
// login, the reader's port settings and the label dialogs, each opened over the station's
// window. Each counts as modal while open, so the station's timers leave it alone. Both
// station windows ask through one of these.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "labels/LabelProgress.h"
#include "station/StationLabelView.h"
#include "station/StationView.h"

class QLabel;
class QProgressBar;
class QWidget;
class SecondCopyCaller;
class TF_Mensagem7;

namespace db {
class Database;
}
namespace labels {
class PrinterChannels;
}

// The "Gerando Etiquetas" gauge and its caption.
class LabelGauge final : public labels::LabelProgress {
  public:
    LabelGauge(QLabel* caption, QProgressBar* bar) : caption_(caption), bar_(bar) {}
    void start(int maximum) override;
    void advance() override;
    void hide() override;

  private:
    QLabel* caption_;
    QProgressBar* bar_;
};

class StationDialogs final : public StationPrompts {
  public:
    // owner: the station's window, parent of every dialog; db: the login's and the layout
    // dialog's connection.
    StationDialogs(QWidget& owner, db::Database& db) : owner_(owner), db_(db) {}

    void showMessage(const QString& text, int fontSize) override;
    void showFormMessage(const QString& text, int fontSize) override;
    void showPanelMessage(const QString& text) override;
    bool askConfirmation(const QString& question) override;
    void closeFormMessage() override;
    void showError(const QString& text) override;
    QString askPrinterPort(const QString& prompt) override;
    std::optional<QString> askLogin() override;
    std::optional<QString> askText(const QString& caption, const QString& prompt) override;
    bool editPortSettings(PortSettings& settings) override;
    bool modalDialogShowing() const override;
    void runReasonDialog(DisqualificationReasons& dialog) override;

    // The warning window (TF_Aviso) asking Yes or No, without its OK button: true for Yes.
    bool askYesNo(const QString& text);

    // The label dialogs (see StationLabelView).
    std::optional<QString> askReprintPort(const QStringList& ports);
    BlankLabelAnswer askBlankLabel(const BlankLabelRequest& request);
    void showSecondCopy(SecondCopyCaller& caller, const QStringList& ports, bool showPorts);
    void showGrfUpload(const labels::PrinterChannels& printers);

  private:
    QWidget& owner_;
    db::Database& db_;
    QPointer<TF_Mensagem7> mensagem_;
    int modalDepth_ = 0;
};
