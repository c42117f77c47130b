/*
 * Sets up two bare search dialogs; the report variant runs the base constructor first, then
 * replaces its object name.
 */
#include "PesquisaGlobal7.h"

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7"));
    setWindowTitle(QStringLiteral("Pesquisa"));
}

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(QWidget* parent) : TF_PesquisaGlobal7(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
}
