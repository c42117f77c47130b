#include "LibraryState.h"

#include <QApplication>

#include "search/ui/PesquisaGlobal7.h"
#include "session/GlobalLibrary.h"
#include "station/ui/ClassificacaoFinal.h"
#include "weighing/ui/ClassificacaoFinalPesagem.h"

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;
TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report = nullptr;
QPointer<TF_ClassificacaoFinal> F_ClassificacaoFinal;
QPointer<TF_ClassificacaoFinalPesagem> F_ClassificacaoFinalPesagem;

namespace {

// QApplication keeps references to these for its whole life.
int g_argc = 1;
char g_argv0[] = "classificacao";
char* g_argv[] = {g_argv0, nullptr};

}  // namespace

LibraryState::LibraryState() {
    // A host that is itself a Qt program already has the application object; the library
    // then uses it and leaves its shutdown to the host.
    if (!QCoreApplication::instance())
        ownApplication_ = std::make_unique<QApplication>(g_argc, g_argv);
    Global_Library = new TGlobal_Library;
    F_PesquisaGlobal7 = new TF_PesquisaGlobal7(Global_Library->DBXConnection);
    F_PesquisaGlobal7Report = new TF_PesquisaGlobal7Report(Global_Library->DBXConnection);
}

LibraryState::~LibraryState() {
    TF_PesquisaGlobal7* search = F_PesquisaGlobal7;
    F_PesquisaGlobal7 = nullptr;
    delete search;
    TF_PesquisaGlobal7Report* report = F_PesquisaGlobal7Report;
    F_PesquisaGlobal7Report = nullptr;
    delete report;
    TGlobal_Library* data = Global_Library;
    Global_Library = nullptr;
    delete data;
    // Whatever station is still open goes with the application object.
    for (const QPointer<QWidget>& form : stations_)
        delete form.data();
    stations_.clear();
    ownApplication_.reset();
}
