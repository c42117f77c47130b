#pragma once
// Asked before the last label is reprinted with two printers: both printers, or one port.
// Accepted means print; the caller then reads port() (empty for both).

#include "PortChoicePanel.h"
#include "forms/ui/SingleForm7.h"

class TF_ClassificacaoFinalPortasImpressoras : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    explicit TF_ClassificacaoFinalPortasImpressoras(QWidget* parent = nullptr);

    void setPorts(const QStringList& ports) { pnlPortas->setPorts(ports); }
    QString port() const { return pnlPortas->port(); }

    QToolButton* B_Imprime = nullptr;
    PortChoicePanel* pnlPortas = nullptr;
    QRadioButton* rdbTodas = nullptr;
    QRadioButton* rdbPorta = nullptr;
    QComboBox* cmbPortas = nullptr;

  protected:
    bool previewKey(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
