#pragma once
// Second copy of a carcass label of the station's day: the operator types (or reads) the
// badge; SecondCopy finds the classified record and asks the calling station to print it.

#include "PortChoicePanel.h"
#include "forms/ui/SingleForm7.h"
#include "station/SecondCopyCaller.h"

class QLabel;
class QLineEdit;
namespace db {
class Database;
}

class TF_ClassificacaoFinalSegundaVia : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    // database: where the badge is looked up.
    TF_ClassificacaoFinalSegundaVia(SecondCopyCaller& caller, db::Database& database,
                                    QWidget* parent = nullptr);

    // Offers the station's printers: both selected, the panel shown.
    void showPorts(const QStringList& ports);

    QLabel* Label1 = nullptr;
    QLineEdit* EditCracha = nullptr;
    PortChoicePanel* pnlPortas = nullptr;
    QToolButton* B_Imprime = nullptr;

  protected:
    bool previewKey(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void B_ImprimeClick();

    SecondCopyCaller& caller_;
    db::Database& database_;
};
