#pragma once
// The weighing station window. So far it is only the window with its caption; the badge
// link to the weighing, the save and the labels are still to be built on it.

#include <QDialog>

class TF_ClassificacaoFinalPesagem final : public QDialog {
    Q_OBJECT
  public:
    explicit TF_ClassificacaoFinalPesagem(QWidget* parent = nullptr);
};
