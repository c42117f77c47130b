#pragma once
// The library's two search dialogs, created at load and freed by LibExit. They hold no search
// yet: the statement layout, filters and result list are still to be built on them.

#include <QDialog>

class TF_PesquisaGlobal7 : public QDialog {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal7(QWidget* parent = nullptr);
};

class TF_PesquisaGlobal7Report final : public TF_PesquisaGlobal7 {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal7Report(QWidget* parent = nullptr);
};
