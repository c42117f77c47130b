#pragma once
// The graphics upload's port dialog (TF_PortaImpressao7): an editable list of the port names,
// showing the port last chosen; "&OK" keeps the port in "PORT.INI" and closes.

#include "forms/ui/SingleForm7.h"

class QComboBox;
class QGroupBox;
class QPushButton;

class TF_PortaImpressao7 : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    // portFile: the "PORT.INI" read on show and written by "&OK".
    explicit TF_PortaImpressao7(QString portFile, QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* B_OK = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void B_OKClick();

    QString portFile_;
};
