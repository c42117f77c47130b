#include "ClassificacaoFinal.h"

#include <QLabel>
#include <QVBoxLayout>

#include "host/session/GlobalLibrary.h"
#include "host/session/SharedRoutines.h"

TF_ClassificacaoFinal::TF_ClassificacaoFinal(QWidget* parent) : TCF_Single_Form7(parent) {
    setObjectName(QStringLiteral("F_ClassificacaoFinal"));
    setWindowTitle(QStringLiteral("Classificação Final"));
    // Creation step: the station works for the session's company.
    vEmpresa = EmpresaAtual(Global_Library->DBXConnection);
    auto* layout = new QVBoxLayout(clientArea());
    lblEmpresa_ = new QLabel(QStringLiteral("Empresa: %1").arg(vEmpresa), clientArea());
    lblEmpresa_->setObjectName(QStringLiteral("lblEmpresa"));
    layout->addWidget(lblEmpresa_);
    resize(1024, 616);
}
