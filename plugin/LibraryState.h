#pragma once
// The library's application object: what it creates at load and frees at LibExit.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QApplication;
class TF_PesquisaGlobal7;
class TF_PesquisaGlobal7Report;
class TF_ClassificacaoFinal;
class TF_ClassificacaoFinalPesagem;

class LibraryState final {
  public:
    // Load-time start-up: user-interface library, data module, search dialogs.
    LibraryState();
    // LibExit: search dialogs, then the data module, then the user-interface library.
    ~LibraryState();
    LibraryState(const LibraryState&) = delete;
    LibraryState& operator=(const LibraryState&) = delete;

    // Non-modal stations stay open until the library goes away.
    void adopt(QWidget* form) { stations_.emplace_back(form); }

  private:
    std::unique_ptr<QApplication> ownApplication_;
    std::vector<QPointer<QWidget>> stations_;
};

extern TF_PesquisaGlobal7* F_PesquisaGlobal7;
extern TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report;
extern QPointer<TF_ClassificacaoFinal> F_ClassificacaoFinal;
extern QPointer<TF_ClassificacaoFinalPesagem> F_ClassificacaoFinalPesagem;
