#pragma once
// The graphics upload's file window (TF_ImpressaoGRF7_Enviar): the files of the chosen
// packages, all ticked; "&Enviar" sends the ticked ones to the port, telling each file's fate
// in the log below and on its row.

#include <memory>

#include "forms/ui/SingleForm7.h"
#include "labels/GrfUpload.h"

class QPlainTextEdit;
class QTableWidget;
class QTableWidgetItem;
namespace labels {
class PrinterChannels;
}

class TF_ImpressaoGRF7_Enviar : public TCF_Single_Form7, private labels::GrfUploadView {
    Q_OBJECT
  public:
    // sPorta: the port the files go to, as its opener read it.
    TF_ImpressaoGRF7_Enviar(db::Database& db, const labels::PrinterChannels& impressoras,
                            QList<labels::GrfFile> arquivos, const QString& sPorta,
                            QWidget* parent = nullptr);
    ~TF_ImpressaoGRF7_Enviar() override;

    QToolButton* btnConfirmar = nullptr;
    QTableWidget* grdArquivos = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

  private:
    void btnConfirmarClick();
    void fillRow(int row);
    void itemChanged(QTableWidgetItem* item);

    void clearLog() override;
    void log(const QString& line) override;
    void rowChanged(int row) override { fillRow(row); }
    void showError(const QString& text) override;

    std::unique_ptr<labels::GrfUpload> upload_;
    bool filling_ = false;
};
