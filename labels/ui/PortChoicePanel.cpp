/*
 * Keeps two radio buttons and a port list in step with choice_, which holds the actual choice. A
 * click changes choice_ first and showChoice then redraws the list from it, while showing_ keeps
 * the list's own signals from being taken as choices.
 */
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

    // Switching buttons fires toggled on both, so only the one going on acts.
    connect(rdbTodas, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        choice_.chooseAll();
        showChoice();
    });
    connect(rdbPorta, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        choice_.chooseOne();
        showChoice();
    });
    connect(cmbPortas, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_)
            choice_.select(index);
    });
    rdbTodas->setChecked(true);
    showChoice();
}

void PortChoicePanel::setPorts(const QStringList& ports) {
    choice_.setPorts(ports);
    // clear and addItems move the current index, which would otherwise reach choice_.select.
    showing_ = true;
    cmbPortas->clear();
    cmbPortas->addItems(ports);
    showing_ = false;
    // setChecked emits nothing when the button is already on, hence the explicit showChoice below.
    rdbTodas->setChecked(true);
    showChoice();
}

void PortChoicePanel::showChoice() {
    showing_ = true;
    cmbPortas->setCurrentIndex(choice_.index());
    cmbPortas->setEnabled(!choice_.all());
    showing_ = false;
}
