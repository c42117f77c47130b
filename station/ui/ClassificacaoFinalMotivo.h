#pragma once
// The disqualification reason dialog: the reasons in a drop-down with a tick box each, "&Ok" and
// "&Cancelar". DisqualificationReasons decides what is offered and what OK writes; the window
// shows the items, reports the ticks and asks what the logic asks.

#include <QComboBox>
#include <exception>
#include <functional>

#include "forms/ui/SingleForm7.h"
#include "station/DisqualificationReasons.h"

// A drop-down whose items carry tick boxes: a click or Space in the open list ticks or unticks
// an item without closing it, and the closed box shows the ticked items' texts.
class TickComboBox final : public QComboBox {
  public:
    explicit TickComboBox(QWidget* parent = nullptr);

    // The items in order, those at the given indexes ticked.
    void setItems(const QStringList& texts, const QList<int>& ticked);
    QList<int> tickedItems() const;
    // What the closed box shows.
    QString tickedText() const;
    bool listOpen() const { return open_; }

    // Run before the list opens and after it closed, however it closed.
    std::function<void()> onOpening;
    std::function<void()> onClosed;

    void showPopup() override;
    void hidePopup() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void toggle(int row);
    void closed();

    bool open_ = false;
};

class TF_ClassificacaoFinalMotivo : public TCF_Single_Form7, public ReasonDialogView {
    Q_OBJECT
  public:
    TF_ClassificacaoFinalMotivo(DisqualificationReasons& reasons, QWidget* parent = nullptr);

    // Shows the dialog modally until it closes. A database error of its statements ends the
    // dialog and is thrown from here, for the save to report it.
    void runModal();

    // ReasonDialogView
    void showReasons(const QStringList& texts, const QList<int>& ticked) override;
    QList<int> tickedReasons() const override;
    bool confirm(const QString& question) override;
    void showMessage(const QString& text) override;
    void focusReasons() override;
    void closeDialog() override;

    QToolButton* btnOk = nullptr;
    QToolButton* btnCancelar = nullptr;  // the form's B_Sair, as "&Cancelar"
    TickComboBox* cmbMotivo = nullptr;

  protected:
    bool previewKey(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Runs a step of the logic; an error ends the dialog and waits for runModal to throw it.
    void guarded(const std::function<void()>& step);

    DisqualificationReasons& reasons_;
    std::exception_ptr error_;
};
