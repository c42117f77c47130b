#pragma once
// One print job's way to a printer: a file or device, a network label printer, or a text
// document on the default printer. The steps are separate because the template-label sender
// reports each one with its own message.

#include <QByteArray>
#include <QString>

namespace labels {

// How text becomes bytes on a file or network printer: templates travel in UTF-8 (the ZPL
// ^CI28 page), field layouts in the workstations' 8-bit code page (Windows-1252).
enum class TextEncoding { Utf8, Windows1252 };

// Every wait on a printer is bounded, so a printer that is off, a device that never opens or a
// FIFO nobody reads ends in a message instead of a frozen station.
struct PrinterTimeouts {
    int openMs = 5000;    // opening a device or connecting to a network printer
    int writeMs = 10000;  // each stretch without progress while sending, and the close
    // A network printer's answer to its status request; one that does not answer within it
    // is printed to without one (0: not asked).
    int statusMs = 500;
};

class PrinterChannel {
  public:
    virtual ~PrinterChannel() = default;
    // Opens the file for appending (a device for writing), connects, or begins the document.
    virtual void open() = 0;
    // Line breaks in text are the caller's; a document printer starts a line at each one.
    virtual void write(const QString& text) = 0;
    // Bytes that are already printer language (a stored graphics download), sent as they are;
    // a document printer can only draw them as UTF-8 text lines.
    virtual void writeBytes(const QByteArray& bytes) = 0;
    // Hands everything written to the printer. The destructor releases an unclosed channel
    // without reporting, so a failed job never keeps a port busy.
    virtual void close() = 0;
};

}  // namespace labels
