#pragma once
// TSPRN: the text goes to the default printer as a document, one printed line per line of
// text.

#include <memory>

#include "PrinterChannel.h"
#include "TextDocumentPrinter.h"

namespace labels {

class DefaultPrinterChannel final : public PrinterChannel {
  public:
    explicit DefaultPrinterChannel(TextDocumentPrinter& printer) : printer_(printer) {}

    void open() override;
    void write(const QString& text) override;
    void writeBytes(const QByteArray& bytes) override { write(QString::fromUtf8(bytes)); }
    void close() override;

  private:
    TextDocumentPrinter& printer_;
    std::unique_ptr<TextDocument> document_;
    QString pending_;  // text after the last line break, drawn at the next break or at close
};

}  // namespace labels
