#include "PortChoicePanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>

PortChoicePanel::PortChoicePanel(QWidget* parent) : QGroupBox(QStringLiteral("Imprimir"), parent) {
    setObjectName(QStringLiteral("pnlPortas"));
    rdbTodas = new QRadioButton(QStringLiteral("Ambas as Portas"), this);
    rdbTodas->setObjectName(QStringLiteral("rdbTodas"));
    rdbPorta = new QRadioButton(QStringLiteral("Porta"), this);
    rdbPorta->setObjectName(QStringLiteral("rdbPorta"));
    cmbPortas = new QComboBox(this);
    cmbPortas->setObjectName(QStringLiteral("cmbPortas"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(rdbTodas);
    layout->addWidget(rdbPorta);
    layout->addWidget(cmbPortas, 1);

    // Both printers: no single port may stay chosen.
    connect(rdbTodas, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        cmbPortas->setCurrentIndex(-1);
        cmbPortas->setEnabled(false);
    });
    connect(rdbPorta, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        cmbPortas->setCurrentIndex(cmbPortas->count() > 0 ? 0 : -1);
        cmbPortas->setEnabled(true);
    });
    rdbTodas->setChecked(true);
}

void PortChoicePanel::setPorts(const QStringList& ports) {
    cmbPortas->clear();
    cmbPortas->addItems(ports);
    rdbTodas->setChecked(true);
    cmbPortas->setCurrentIndex(-1);
    cmbPortas->setEnabled(false);
}

QString PortChoicePanel::port() const {
    return rdbPorta->isChecked() ? cmbPortas->currentText() : QString();
}
