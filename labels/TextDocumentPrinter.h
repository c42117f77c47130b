#pragma once
// The default printer of the logged-on user, printing plain text lines as a document. The
// printing library implements it; label logic only sees this interface, so it links no
// printing or window module.

#include <QString>
#include <memory>

namespace labels {

class TextDocument {
  public:
    virtual ~TextDocument() = default;
    // Draws one line in the printer's current font, starting a new page when this one is full.
    virtual void drawLine(const QString& line) = 0;
    // Ends the document and hands it to the spooler; throws LabelError when it cannot.
    virtual void finish() = 0;
};

class TextDocumentPrinter {
  public:
    virtual ~TextDocumentPrinter() = default;
    // Throws LabelError when there is no default printer or it refuses the job.
    virtual std::unique_ptr<TextDocument> beginDocument() = 0;
};

}  // namespace labels
