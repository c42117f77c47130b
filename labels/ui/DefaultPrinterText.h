#pragma once
// TSPRN on this machine: plain text lines drawn on the user's default printer, page after
// page. Given a file name instead, the same document is written as PDF (for trying a layout
// without a printer).

#include <QString>
#include <memory>

#include "labels/TextDocumentPrinter.h"

namespace labels {

class DefaultPrinterText final : public TextDocumentPrinter {
  public:
    explicit DefaultPrinterText(QString pdfFile = {}) : pdfFile_(std::move(pdfFile)) {}

    std::unique_ptr<TextDocument> beginDocument() override;

  private:
    QString pdfFile_;
};

}  // namespace labels
