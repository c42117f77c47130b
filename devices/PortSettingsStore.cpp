/*
 * Stores a reader port's settings as readable text in one group of an INI file and reads them back
 * over a set of defaults. Saving and loading both go through QSettings with a custom format, whose
 * two functions convert between the file's lines and a map of "group/key" entries. Enumerated
 * settings pass through name tables shared by both directions, so the names written are names the
 * loader recognizes. Loading judges each setting alone: a bad one keeps its default and the rest
 * still apply.
 */
#include "PortSettingsStore.h"

#include <QIODevice>
#include <QSettings>

namespace {

// PORT.INI read and written as plain text. Qt's own INI format decodes values written as
// "@Variant(...)" (and escapes that spell one) with QDataStream as it reads the file: a damaged
// file made it try to allocate 20 GB. This station writes plain values only, so it reads every
// value as the text it is: "[group]" lines, "key=value" lines, ";" and "#" comments, and a
// value's surrounding double quotes dropped.
bool readPlainIni(QIODevice& device, QSettings::SettingsMap& map) {
    QString group;
    while (!device.atEnd()) {
        const QString line = QString::fromUtf8(device.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Only the first "=" splits the line, so a value may hold more of them. Position 0 means
        // an empty key and -1 no "=" at all; such lines are skipped without failing the file.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // Keys before any group line and keys under [General] both get bare names in the map. The
        // writer does the reverse and puts keys without a slash under [General].
        const bool general = group.isEmpty() || group == QLatin1String("General");
        map.insert(general ? key : group + QLatin1Char('/') + key, value);
    }
    return true;
}

bool writePlainIni(QIODevice& device, const QSettings::SettingsMap& map) {
    QString group = QStringLiteral("General");
    QByteArray text;
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString keyGroup = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
        // The first entry needs its header even when it belongs to General, the value group starts
        // with.
        if (first || keyGroup != group) {
            text += (first ? "" : "\n") + ('[' + keyGroup + QStringLiteral("]\n")).toUtf8();
            group = keyGroup;
            first = false;
        }
        text +=
            (it.key().mid(slash + 1) + QLatin1Char('=') + it.value().toString() + QLatin1Char('\n'))
                .toUtf8();
    }
    // A short write returns false, which QSettings turns into the error status that
    // savePortSettings checks.
    return device.write(text) == text.size();
}

QSettings::Format plainIni() {
    // Registered once, on first use: QSettings has a limited number of custom format slots and
    // each registration takes one.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readPlainIni, writePlainIni);
    return format;
}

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
// Names, not enum numbers, go to the file: QSerialPort's number for one and a half stop bits is 3.
constexpr Named kStops[] = {
    {"1", QSerialPort::OneStop},
    {"1.5", QSerialPort::OneAndHalfStop},
    {"2", QSerialPort::TwoStop},
};

// A value missing from the table gives an empty string. valueOf matches that to no entry, so
// loading it keeps the fallback.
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
    // Decomposing first splits "Í" into "I" and a combining accent, which the category test then
    // drops.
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
    QSettings ini(file, plainIni());
    ini.beginGroup(kGroup);
    ini.setValue(QStringLiteral("Porta"), s.name);
    ini.setValue(QStringLiteral("Velocidade"), s.baudRate);
    ini.setValue(QStringLiteral("BitsDados"), static_cast<int>(s.dataBits));
    ini.setValue(QStringLiteral("BitsParada"), nameOf(kStops, s.stopBits));
    ini.setValue(QStringLiteral("Paridade"), nameOf(kParities, s.parity));
    ini.setValue(QStringLiteral("ControleFluxo"), nameOf(kFlows, s.flowControl));
    ini.endGroup();
    // setValue only changes memory; sync writes the file, so the status is asked after it.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

PortSettings loadPortSettings(const QString& file, const PortSettings& base) {
    PortSettings s = base;
    const QSettings ini(file, plainIni());
    const auto value = [&ini](const char* key) {
        return ini.value(kGroup + QLatin1Char('/') + QLatin1String(key));
    };

    const QString name = value("Porta").toString().trimmed();
    if (!name.isEmpty())
        s.name = name;
    bool ok = false;
    // Any positive rate is accepted here, not only those isReaderBaudRate lists. Text such as
    // "abc" sets ok to false and the base rate stays.
    const int baud = value("Velocidade").toInt(&ok);
    if (ok && baud > 0)
        s.baudRate = baud;
    const int dataBits = value("BitsDados").toInt(&ok);
    // The enumerators equal the bit counts, so this range check is what makes the cast valid.
    if (ok && dataBits >= 5 && dataBits <= 8)
        s.dataBits = static_cast<QSerialPort::DataBits>(dataBits);
    s.stopBits =
        static_cast<QSerialPort::StopBits>(valueOf(kStops, value("BitsParada"), s.stopBits));
    s.parity = static_cast<QSerialPort::Parity>(valueOf(kParities, value("Paridade"), s.parity));
    s.flowControl = static_cast<QSerialPort::FlowControl>(
        valueOf(kFlows, value("ControleFluxo"), s.flowControl));
    return s;
}
