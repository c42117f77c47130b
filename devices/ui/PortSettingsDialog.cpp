/*
 * Builds a form for editing serial port settings and gives back an edited copy. The constructor
 * fills one combo box per setting and selects the values it was given; settings() reads the boxes
 * back over that initial copy. Port and speed are editable and read as text, while the other four
 * boxes carry the QSerialPort value as item data, so their labels can be worded freely. The dialog
 * opens no port and stores nothing: OK and Cancel only end it.
 */
#include "PortSettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each label carries its enum value as item data, which findData looks up here and settings()
// reads later.
QComboBox* choices(QWidget* parent, std::initializer_list<std::pair<const char*, int>> items,
                   int current) {
    auto* box = new QComboBox(parent);
    for (const auto& [text, value] : items)
        box->addItem(QString::fromUtf8(text), value);
    // findData gives -1 for a value the list lacks. The first item is then selected, so settings()
    // still finds data to read and returns that item's value.
    const int at = box->findData(current);
    box->setCurrentIndex(at >= 0 ? at : 0);
    return box;
}

}  // namespace

PortSettingsDialog::PortSettingsDialog(const PortSettings& s, QWidget* parent)
    : QDialog(parent), initial_(s) {
    setWindowTitle(QStringLiteral("Configurar Leitor Serial"));

    port_ = new QComboBox(this);
    port_->setEditable(true);
    QStringList names;
    // COM1 to COM8 are offered whether or not they exist; ports the system reports follow, without
    // repeats.
    for (int n = 1; n <= 8; ++n)
        names << QStringLiteral("COM%1").arg(n);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (!names.contains(info.portName()))
            names << info.portName();
    // The configured port is the list's current item, not only the edit's text: an editable
    // list left on its first item shows COM1 in its drop-down and on some styles. A port the
    // list lacks (a device path) joins it as written.
    if (!s.name.trimmed().isEmpty() && !names.contains(s.name.trimmed(), Qt::CaseInsensitive))
        names << s.name.trimmed();
    port_->addItems(names);
    // MatchFixedString ignores case, so "com4" selects COM4 at index 3. A blank name is not found,
    // and max turns the -1 into the first entry.
    port_->setCurrentIndex(std::max(0, port_->findText(s.name.trimmed(), Qt::MatchFixedString)));

    baudRate_ = new QComboBox(this);
    baudRate_->setEditable(true);
    for (int rate : {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200})
        baudRate_->addItem(QString::number(rate), rate);
    // A rate outside the list, such as 250000, still shows, because the box is editable.
    baudRate_->setCurrentText(QString::number(s.baudRate));

    dataBits_ = choices(this,
                        {{"5", QSerialPort::Data5},
                         {"6", QSerialPort::Data6},
                         {"7", QSerialPort::Data7},
                         {"8", QSerialPort::Data8}},
                        s.dataBits);
    // The comma in "1,5" is for display only; what is read back is OneAndHalfStop.
    stopBits_ = choices(this,
                        {{"1", QSerialPort::OneStop},
                         {"1,5", QSerialPort::OneAndHalfStop},
                         {"2", QSerialPort::TwoStop}},
                        s.stopBits);
    parity_ = choices(this,
                      {{"Nenhuma", QSerialPort::NoParity},
                       {"Par", QSerialPort::EvenParity},
                       {"Ímpar", QSerialPort::OddParity},
                       {"Marca", QSerialPort::MarkParity},
                       {"Espaço", QSerialPort::SpaceParity}},
                      s.parity);
    flowControl_ = choices(this,
                           {{"Nenhum", QSerialPort::NoFlowControl},
                            {"Hardware", QSerialPort::HardwareControl},
                            {"Software", QSerialPort::SoftwareControl}},
                           s.flowControl);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Porta"), port_);
    form->addRow(QStringLiteral("Velocidade"), baudRate_);
    form->addRow(QStringLiteral("Bits de dados"), dataBits_);
    form->addRow(QStringLiteral("Bits de parada"), stopBits_);
    form->addRow(QStringLiteral("Paridade"), parity_);
    form->addRow(QStringLiteral("Controle de fluxo"), flowControl_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Adding form here also gives it an owner, as it was created without a parent.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

PortSettings PortSettingsDialog::settings() const {
    // Starting from the initial copy gives a setting that cannot be read from its box a value to
    // keep.
    PortSettings s = initial_;
    // Not upper-cased: here a port may be a device path, and port names match in any case.
    s.name = port_->currentText().trimmed();
    bool ok = false;
    // Read from the text, since the item data would belong to the selected entry and not to a
    // typed rate. "abc" or 0 keeps the initial rate.
    const int rate = baudRate_->currentText().trimmed().toInt(&ok);
    if (ok && rate > 0)
        s.baudRate = rate;
    s.dataBits = static_cast<QSerialPort::DataBits>(dataBits_->currentData().toInt());
    s.stopBits = static_cast<QSerialPort::StopBits>(stopBits_->currentData().toInt());
    s.parity = static_cast<QSerialPort::Parity>(parity_->currentData().toInt());
    s.flowControl = static_cast<QSerialPort::FlowControl>(flowControl_->currentData().toInt());
    return s;
}
