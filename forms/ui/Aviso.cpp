#include "Aviso.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Sounds.h"

TF_Aviso::TF_Aviso(QWidget* parent) : TCF_Single_Form7(parent) {
    setObjectName(QStringLiteral("F_Aviso"));
    setWindowTitle(QStringLiteral("Aviso"));
    auto* layout = new QVBoxLayout(clientArea());
    lblAviso = new QLabel(clientArea());
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setMinimumSize(420, 80);
    QFont font = lblAviso->font();
    font.setPointSize(12);
    lblAviso->setFont(font);
    layout->addWidget(lblAviso, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto make = [&](const char* name, const char* caption, int code) {
        auto* b = new QPushButton(QString::fromUtf8(caption), clientArea());
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(75, 28);
        connect(b, &QPushButton::clicked, this, [this, code] { answer(code); });
        buttons->addWidget(b);
        return b;
    };
    btnOk = make("btnOk", "&OK", kOk);
    btnSim = make("btnSim", "&Sim", kSim);
    btnNao = make("btnNao", "&Não", kNao);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void TF_Aviso::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    // The window paints in its own modal loop; running pending events here as well could let
    // an answer arrive before that loop starts, and the dialog would then never return.
    if (DisparaSomErro)
        playErrorSound();
}

void TF_Aviso::answer(int code) {
    resposta = code;
    accept();
}
