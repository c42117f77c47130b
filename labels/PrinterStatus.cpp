#include "PrinterStatus.h"

#include <QByteArrayList>

namespace labels {

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

// The strings of an answer, without their framing; whatever lies between frames (CR LF) is
// skipped.
QByteArrayList framedStrings(const QByteArray& answer) {
    QByteArrayList out;
    qsizetype at = 0;
    for (;;) {
        const qsizetype start = answer.indexOf(kStx, at);
        if (start < 0)
            break;
        const qsizetype end = answer.indexOf(kEtx, start + 1);
        if (end < 0)
            break;
        out << answer.mid(start + 1, end - start - 1);
        at = end + 1;
    }
    return out;
}

// A one-digit flag field; nullopt for anything else.
std::optional<bool> flag(const QByteArray& field) {
    const QByteArray f = field.trimmed();
    if (f.size() != 1 || f[0] < '0' || f[0] > '9')
        return std::nullopt;
    return f[0] != '0';
}

QString faultWords(PrinterFault fault) {
    switch (fault) {
        case PrinterFault::PaperOut:
            return QStringLiteral("sem papel");
        case PrinterFault::RibbonOut:
            return QStringLiteral("sem ribbon");
        case PrinterFault::HeadOpen:
            return QStringLiteral("com a cabeça aberta");
        case PrinterFault::Paused:
            return QStringLiteral("em pausa");
    }
    return {};
}

}  // namespace

bool hostStatusComplete(const QByteArray& answer) {
    return answer.count(kEtx) >= 3;
}

std::optional<PrinterFaults> parseHostStatus(const QByteArray& answer) {
    const QByteArrayList strings = framedStrings(answer);
    if (strings.size() < 3)
        return std::nullopt;
    // Models differ in the fields after the ones read here, so only those must be there.
    const QByteArrayList first = strings[0].split(',');
    const QByteArrayList second = strings[1].split(',');
    if (first.size() < 3 || second.size() < 4)
        return std::nullopt;
    const std::optional<bool> paperOut = flag(first[1]);
    const std::optional<bool> paused = flag(first[2]);
    const std::optional<bool> headUp = flag(second[2]);
    const std::optional<bool> ribbonOut = flag(second[3]);
    if (!paperOut || !paused || !headUp || !ribbonOut)
        return std::nullopt;
    PrinterFaults faults;
    if (*paperOut)
        faults << PrinterFault::PaperOut;
    if (*ribbonOut)
        faults << PrinterFault::RibbonOut;
    if (*headUp)
        faults << PrinterFault::HeadOpen;
    if (*paused)
        faults << PrinterFault::Paused;
    return faults;
}

QString printerFaultText(const PrinterFaults& faults, const QString& porta) {
    QStringList words;
    for (PrinterFault f : faults)
        words << faultWords(f);
    QString list = words.value(0);
    for (qsizetype i = 1; i < words.size(); ++i)
        list += (i + 1 == words.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + words[i];
    return QStringLiteral("A impressora da porta %1 está %2.").arg(porta, list);
}

}  // namespace labels
