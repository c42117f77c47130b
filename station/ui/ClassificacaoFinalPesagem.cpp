/*
 * Gives the shared form its object name, its caption and a size of 1024 by 616.
 */
#include "ClassificacaoFinalPesagem.h"

TF_ClassificacaoFinalPesagem::TF_ClassificacaoFinalPesagem(QWidget* parent)
    : TCF_Single_Form7(parent) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalPesagem"));
    setWindowTitle(QStringLiteral("Classificação Final"));
    resize(1024, 616);
}
