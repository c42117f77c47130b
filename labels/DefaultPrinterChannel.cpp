/*
 * Cuts incoming text at line feeds, draws each finished line on the open document and holds the
 * rest for a later write or for close.
 */
#include "DefaultPrinterChannel.h"

#include "LabelError.h"

namespace labels {

void DefaultPrinterChannel::open() {
    document_ = printer_.beginDocument();
    pending_.clear();
}

void DefaultPrinterChannel::write(const QString& text) {
    if (!document_)
        throw LabelError(QStringLiteral("O documento da impressora padrão não foi iniciado."));
    pending_ += text;
    qsizetype start = 0;
    for (qsizetype i = 0; i < pending_.size(); ++i) {
        if (pending_[i] != QLatin1Char('\n'))
            continue;
        qsizetype end = i;
        // CR LF counts as one break, even when split over two writes, because the CR waits in
        // pending_. "A\r\nB" draws A and keeps B.
        if (end > start && pending_[end - 1] == QLatin1Char('\r'))
            --end;
        document_->drawLine(pending_.mid(start, end - start));
        start = i + 1;
    }
    pending_.remove(0, start);
}

void DefaultPrinterChannel::close() {
    if (!document_)
        return;
    if (!pending_.isEmpty())
        document_->drawLine(pending_);
    pending_.clear();
    // Released even when finishing fails, so the next job starts a fresh document.
    const std::unique_ptr<TextDocument> document = std::move(document_);
    document->finish();
}

}  // namespace labels
