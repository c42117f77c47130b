#include "PortSettingsStore.h"

#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("PortaLeitor");

struct Named {
    const char* text;
    int value;
};

constexpr Named kParities[] = {
    {"Nenhuma", QSerialPort::NoParity},   {"Par", QSerialPort::EvenParity},
    {"Impar", QSerialPort::OddParity},    {"Marca", QSerialPort::MarkParity},
    {"Espaco", QSerialPort::SpaceParity},
};
constexpr Named kFlows[] = {
    {"Nenhum", QSerialPort::NoFlowControl},
    {"Hardware", QSerialPort::HardwareControl},
    {"Software", QSerialPort::SoftwareControl},
};
constexpr Named kStops[] = {
    {"1", QSerialPort::OneStop},
    {"1.5", QSerialPort::OneAndHalfStop},
    {"2", QSerialPort::TwoStop},
};

template <std::size_t N>
QString nameOf(const Named (&table)[N], int value) {
    for (const Named& n : table)
        if (n.value == value)
            return QLatin1String(n.text);
    return QString();
}

// Someone editing the file by hand may write "Ímpar" or "ESPAÇO": compare without accents or
// case.
QString plain(const QString& text) {
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.trimmed();
}

template <std::size_t N>
int valueOf(const Named (&table)[N], const QVariant& stored, int fallback) {
    const QString wanted = plain(stored.toString());
    for (const Named& n : table)
        if (wanted.compare(QLatin1String(n.text), Qt::CaseInsensitive) == 0)
            return n.value;
    return fallback;
}

}  // namespace

bool savePortSettings(const PortSettings& s, const QString& file) {
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(kGroup);
    ini.setValue(QStringLiteral("Porta"), s.name);
    ini.setValue(QStringLiteral("Velocidade"), s.baudRate);
    ini.setValue(QStringLiteral("BitsDados"), static_cast<int>(s.dataBits));
    ini.setValue(QStringLiteral("BitsParada"), nameOf(kStops, s.stopBits));
    ini.setValue(QStringLiteral("Paridade"), nameOf(kParities, s.parity));
    ini.setValue(QStringLiteral("ControleFluxo"), nameOf(kFlows, s.flowControl));
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

PortSettings loadPortSettings(const QString& file, const PortSettings& base) {
    PortSettings s = base;
    const QSettings ini(file, QSettings::IniFormat);
    const auto value = [&ini](const char* key) {
        return ini.value(kGroup + QLatin1Char('/') + QLatin1String(key));
    };

    const QString name = value("Porta").toString().trimmed();
    if (!name.isEmpty())
        s.name = name;
    bool ok = false;
    const int baud = value("Velocidade").toInt(&ok);
    if (ok && baud > 0)
        s.baudRate = baud;
    const int dataBits = value("BitsDados").toInt(&ok);
    if (ok && dataBits >= 5 && dataBits <= 8)
        s.dataBits = static_cast<QSerialPort::DataBits>(dataBits);
    s.stopBits =
        static_cast<QSerialPort::StopBits>(valueOf(kStops, value("BitsParada"), s.stopBits));
    s.parity = static_cast<QSerialPort::Parity>(valueOf(kParities, value("Paridade"), s.parity));
    s.flowControl = static_cast<QSerialPort::FlowControl>(
        valueOf(kFlows, value("ControleFluxo"), s.flowControl));
    return s;
}
