#pragma once
// "Imprimir": print on both printers, or on one port chosen from the list. Shared by the ports
// dialog and the second-copy dialog; the panel shows a PortChoice.

#include <QGroupBox>
#include <QStringList>

#include "station/PortChoice.h"

class QComboBox;
class QRadioButton;

class PortChoicePanel final : public QGroupBox {
    Q_OBJECT
  public:
    explicit PortChoicePanel(QWidget* parent = nullptr);

    // Replaces the choices and goes back to "Ambas as Portas".
    void setPorts(const QStringList& ports);
    // The chosen port when "Porta" is selected; empty means every configured printer.
    QString port() const { return choice_.port(); }

    QRadioButton* rdbTodas = nullptr;
    QRadioButton* rdbPorta = nullptr;
    QComboBox* cmbPortas = nullptr;

  private:
    // Shows the choice: its port selected, the list enabled only for one port.
    void showChoice();

    PortChoice choice_;
    bool showing_ = false;
};
