#pragma once
// The final-classification station window. So far it is only the window: it is created,
// shows its caption and the session's company, and closes. Identification, commands and the
// save are still to be built on it.

#include "forms/base/SingleForm7.h"

class QLabel;

class TF_ClassificacaoFinal final : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    explicit TF_ClassificacaoFinal(QWidget* parent = nullptr);

    int vEmpresa = 0;

  private:
    QLabel* lblEmpresa_ = nullptr;
};
