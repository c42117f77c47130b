#pragma once
// The blank-label dialog: which layout, how many copies and, with two printers, which port.
// Accepted means print; the caller reads layoutNumber(), ed_quantidade and port().

#include "forms/ui/SingleForm7.h"
#include "station/LayoutChoice.h"

class QComboBox;
class QLabel;
class QSpinBox;
class TNumEdit;
namespace db {
class Database;
}

class TF_ClassificacaoFinalLayout : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    // database: where layouts are checked and searched.
    explicit TF_ClassificacaoFinalLayout(db::Database& database, QWidget* parent = nullptr);

    // Offers a printer port; the port list shows once it has a choice.
    void addPort(const QString& port);
    QString port() const;
    // The layout number typed or chosen; 0 when empty.
    qint64 layoutNumber() const;

    // The layout field's exit check: false (after its message) keeps the operator in it.
    bool NumEdit1Exit();

    QLabel* Label1 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblQuantidade = nullptr;
    QSpinBox* ed_quantidade = nullptr;
    QLabel* lblPorta = nullptr;
    QComboBox* cmbPortaImpressora = nullptr;
    QToolButton* SpeedButton1 = nullptr;

  protected:
    bool previewKey(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SpeedButton3Click();
    // "&Cancela" with the focus in the field runs its check; false when the check failed.
    bool leaveLayoutField();
    void refuse(const QString& message);
    // Shows the check's answer: the description, or the refusal with the focus kept in the
    // field. False when refused.
    bool showAnswer(const LayoutChoice::Answer& answer);

    db::Database& database_;
    bool checking_ = false;
};
