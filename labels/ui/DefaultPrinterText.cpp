/*
 * Draws text lines from top to bottom on the default printer or into a PDF file, starting a new
 * page when one is full. Each beginDocument opens a separate job, which drawLine fills and finish
 * closes; a document destroyed before finish is aborted.
 */
#include "DefaultPrinterText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "labels/LabelError.h"

namespace labels {

namespace {

class PrinterDocument final : public TextDocument {
  public:
    explicit PrinterDocument(const QString& pdfFile) : printer_(QPrinter::HighResolution) {
        if (pdfFile.isEmpty()) {
            const QPrinterInfo info = QPrinterInfo::defaultPrinter();
            if (info.isNull())
                throw PrinterError(
                    QStringLiteral("Não há impressora padrão configurada para o usuário."));
            printer_.setPrinterName(info.printerName());
        } else {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(pdfFile);
        }
        printer_.setDocName(QStringLiteral("Etiqueta"));
        // The output is chosen before the painter begins, since beginning starts the job.
        if (!painter_.begin(&printer_))
            throw PrinterError(QStringLiteral("A impressora %1 recusou o documento.")
                                   .arg(pdfFile.isEmpty() ? printer_.printerName() : pdfFile));
        // Measured against the printer, not the screen, so line and page heights are in the same
        // device pixels.
        lineHeight_ = QFontMetrics(painter_.font(), &printer_).lineSpacing();
        pageHeight_ = printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
    }

    ~PrinterDocument() override {
        // Only reached active when the job failed half-way: drop it rather than print half.
        if (painter_.isActive()) {
            printer_.abort();
            painter_.end();
        }
    }

    // With lines of 100 and a page of 250, two lines fit; the third would end at 300 and opens a
    // page. At the top of a page no break is made, so a line taller than the page cannot cause
    // endless blank ones. drawText takes the baseline, hence the ascent.
    void drawLine(const QString& line) override {
        if (y_ > 0 && y_ + lineHeight_ > pageHeight_) {
            if (!printer_.newPage())
                throw PrinterError(QStringLiteral("A impressora não aceitou uma nova página."));
            y_ = 0;
        }
        painter_.drawText(0, y_ + QFontMetrics(painter_.font(), &printer_).ascent(), line);
        y_ += lineHeight_;
    }

    void finish() override {
        if (!painter_.end())
            throw PrinterError(QStringLiteral("A impressora não concluiu o documento."));
    }

  private:
    QPrinter printer_;
    QPainter painter_;
    int lineHeight_ = 0;
    int pageHeight_ = 0;
    int y_ = 0;
};

}  // namespace

std::unique_ptr<TextDocument> DefaultPrinterText::beginDocument() {
    return std::make_unique<PrinterDocument>(pdfFile_);
}

}  // namespace labels
