/*
 * Lets the operator pick or type a printer port and keeps it in a file. Each show reads the file
 * into the box, and the OK button writes the box's text back; the dialog closes as accepted only
 * when that succeeds.
 */
#include "PortaImpressao7.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/ui/OperatorBox.h"
#include "labels/GrfPortFile.h"
#include "labels/LabelError.h"

TF_PortaImpressao7::TF_PortaImpressao7(QString portFile, QWidget* parent)
    : TCF_Single_Form7(parent), portFile_(std::move(portFile)) {
    setObjectName(QStringLiteral("F_PortaImpressao7"));
    setWindowTitle(QStringLiteral("Porta Impressão"));
    auto* layout = new QVBoxLayout(clientArea());
    GroupBox1 = new QGroupBox(QStringLiteral("Porta"), clientArea());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* inGroup = new QVBoxLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // A typed port is used as text but not added to the list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                         QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"),
                         QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                         QStringLiteral("COM4")});
    // addItems selects the first entry by itself; -1 leaves the box empty until a stored port is
    // read.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMinimumWidth(260);
    inGroup->addWidget(ComboBox1);
    layout->addWidget(GroupBox1);
    B_OK = new QPushButton(QStringLiteral("&OK"), clientArea());
    B_OK->setObjectName(QStringLiteral("B_OK"));
    layout->addWidget(B_OK, 0, Qt::AlignRight);
    connect(B_OK, &QPushButton::clicked, this, &TF_PortaImpressao7::B_OKClick);
}

void TF_PortaImpressao7::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    try {
        // With no stored value the box keeps what it has. As the box is editable, a port outside
        // the list, such as a typed one, is shown too.
        if (const std::optional<QString> porta = labels::GrfPortFile(portFile_).read())
            ComboBox1->setCurrentText(*porta);
    } catch (const labels::LabelError&) {
        // A file that holds no port shows none: choosing one here writes it anew.
    }
    ComboBox1->setFocus();
}

void TF_PortaImpressao7::B_OKClick() {
    try {
        // choose answers with the reason for a refusal, and empty text means the port was taken. A
        // refusal or a LabelError leaves the dialog open for another try.
        const QString refusal = labels::GrfPortFile(portFile_).choose(ComboBox1->currentText());
        if (!refusal.isEmpty()) {
            showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), refusal);
            return;
        }
    } catch (const labels::LabelError& e) {
        showOperatorBox(this, BoxKind::Error, QStringLiteral("Erro"), e.message());
        return;
    }
    accept();
}
