#pragma once
// The warning window: a word-wrapped message with OK, or a Yes/No question; the answer in
// resposta (1 OK, 6 Yes, 7 No), as the callers compare it.

#include "SingleForm7.h"

class QLabel;
class QPushButton;

class TF_Aviso : public TCF_Single_Form7 {
    Q_OBJECT
  public:
    explicit TF_Aviso(QWidget* parent = nullptr);

    static constexpr int kOk = 1;
    static constexpr int kSim = 6;
    static constexpr int kNao = 7;

    QLabel* lblAviso = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnSim = nullptr;
    QPushButton* btnNao = nullptr;
    bool DisparaSomErro = false;
    int resposta = 0;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void answer(int code);
};
