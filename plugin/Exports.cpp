#include "Exports.h"

#include <QDateTime>
#include <memory>

#include "LibraryState.h"
#include "forms/ui/OperatorBox.h"
#include "session/ClockCheck.h"
#include "session/GlobalLibrary.h"
#include "session/SharedRoutines.h"
#include "station/ui/ClassificacaoFinal.h"
#include "weighing/ui/ClassificacaoFinalPesagem.h"

namespace {

// Not a static object: if the host never calls LibExit, nothing of Qt is torn down behind its
// back at process exit.
LibraryState* g_state = nullptr;

__attribute__((constructor)) void libraryLoad() {
    g_state = new LibraryState;
}

// Shows a station form: modal after the clock check, freed on return; non-modal at once,
// kept until the library goes away. The data module's connection is handed down from here: no
// window reaches for it by itself.
template <typename Form>
void showStation(QPointer<Form>& global, bool modal, std::unique_ptr<Form> form) {
    global = form.get();
    const QDateTime server = DataHoraServidor(Global_Library->DBXConnection);
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        form->show();
        g_state->adopt(form.release());
        return;
    }
    if (serverClockTooFar(server, local)) {
        showOperatorBox(nullptr, BoxKind::Warning, QStringLiteral("Aviso"),
                        QString::fromUtf8(kClockTooFarMessage));
        return;
    }
    form->exec();
}

}  // namespace

extern "C" {

void DBSyncXE(void*, void*, const char* text) {
    Global_Library->connectFromHostText(QString::fromLocal8Bit(text ? text : ""));
}

void SetEmpresa(double empresa) {
    Global_Library->SetEmpresa(empresa);
}

void Ex_F_ClassificacaoFinal(void*, unsigned char modal) {
    showStation(F_ClassificacaoFinal, modal != 0,
                std::make_unique<TF_ClassificacaoFinal>(Global_Library->DBXConnection));
}

void Ex_F_ClassificacaoFinalPesagem(void*, unsigned char modal) {
    showStation(F_ClassificacaoFinalPesagem, modal != 0,
                std::make_unique<TF_ClassificacaoFinalPesagem>(Global_Library->DBXConnection));
}

void LibExit(void) {
    LibraryState* state = g_state;
    g_state = nullptr;
    delete state;
}

}  // extern "C"
