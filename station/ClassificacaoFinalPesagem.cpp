/*
 * Gives an otherwise plain QDialog its object name, caption and 1024 by 616 starting size.
 */
#include "ClassificacaoFinalPesagem.h"

TF_ClassificacaoFinalPesagem::TF_ClassificacaoFinalPesagem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_ClassificacaoFinalPesagem"));
    setWindowTitle(QStringLiteral("Classificação Final"));
    resize(1024, 616);
}
