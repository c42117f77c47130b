#pragma once
// What a ZPL label printer says of itself when asked "~HS" (host status): three strings, each
// framed STX ... ETX CR LF, of comma-separated fields. Only the states that lose a label are
// read: paper out and pause (string 1, fields 2 and 3), head open and ribbon out (string 2,
// fields 3 and 4). The rest (baud rate, label length, formats waiting...) is of no use here.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace labels {

// The request, as sent before a job.
inline constexpr char kHostStatusRequest[] = "~HS";

enum class PrinterFault { PaperOut, RibbonOut, HeadOpen, Paused };
// In that order, each at most once; empty when the printer is ready.
using PrinterFaults = QList<PrinterFault>;

// Whether the answer so far holds its three strings (three ETX), so a reader can stop waiting.
bool hostStatusComplete(const QByteArray& answer);

// The faults of a complete answer; nullopt when it is not one (too few strings or fields, a
// flag that is not a digit): a printer whose status cannot be read prints as if it had none.
std::optional<PrinterFaults> parseHostStatus(const QByteArray& answer);

// The operator's words: "A impressora da porta LPT1 está sem papel e com a cabeça aberta."
// The text names the port as the other printer messages do, so the station's status strip
// marks that printer.
QString printerFaultText(const PrinterFaults& faults, const QString& porta);

}  // namespace labels
