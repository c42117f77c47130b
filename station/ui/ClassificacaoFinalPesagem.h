#pragma once
// The weighing station window. So far it is only the window with its caption; the badge
// link to the weighing, the save and the labels are still to be built on it.

#include "forms/ui/SingleForm7.h"

class TF_ClassificacaoFinalPesagem final : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    explicit TF_ClassificacaoFinalPesagem(QWidget* parent = nullptr);
};
