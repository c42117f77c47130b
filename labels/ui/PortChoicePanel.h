#pragma once
// "Imprimir": print on both printers, or on one port chosen from the list. Shared by the ports
// dialog and the second-copy dialog.

#include <QGroupBox>
#include <QStringList>

class QComboBox;
class QRadioButton;

class PortChoicePanel final : public QGroupBox {
    Q_OBJECT
  public:
    explicit PortChoicePanel(QWidget* parent = nullptr);

    // Replaces the choices and goes back to "Ambas as Portas".
    void setPorts(const QStringList& ports);
    // The chosen port when "Porta" is selected; empty means every configured printer.
    QString port() const;

    QRadioButton* rdbTodas = nullptr;
    QRadioButton* rdbPorta = nullptr;
    QComboBox* cmbPortas = nullptr;
};
