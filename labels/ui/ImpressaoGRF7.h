#pragma once
// The graphics upload's package window (TF_ImpressaoGRF7): the packages, those of the caller's
// layouts ticked (the caller lists its layouts under CLAUSULA_IN key 99 first), the layouts
// used, the port dialog, and "&Arquivos", which opens the file window for the ticked packages.

#include <QString>

#include "forms/ui/SingleForm7.h"
#include "labels/GrfPackageChoice.h"

class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
namespace db {
class Database;
}
namespace labels {
class PrinterChannels;
}

class TF_ImpressaoGRF7 : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    // impressoras: how the chosen port is reached; portFile: its "PORT.INI" (the
    // workstation's, GrfPortFile::defaultPath(), unless a test gives another).
    TF_ImpressaoGRF7(db::Database& db, const labels::PrinterChannels& impressoras, QString portFile,
                     QWidget* parent = nullptr);

    QToolButton* btnConfirmar = nullptr;
    QToolButton* btnPorta = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* grdPacotes = nullptr;
    QTableWidget* grdLayouts = nullptr;
    QPushButton* btnInverter = nullptr;
    QPushButton* btnDesmarcar = nullptr;
    QPushButton* btnSelecionar = nullptr;
    QAction* Sair2 = nullptr;

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fillPackages();
    void itemChanged(QTableWidgetItem* item);
    void btnConfirmarClick();
    void btnPortaClick();
    // Runs an action; a database failure is told in a box.
    template <typename Action>
    void guarded(Action&& action);

    db::Database& db_;
    const labels::PrinterChannels& impressoras_;
    QString portFile_;
    labels::GrfPackageChoice choice_;
    bool filling_ = false;
    bool opened_ = false;
};
