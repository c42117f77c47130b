#include "FilePrinterChannel.h"

#include "LabelError.h"
#include "Windows1252.h"

namespace labels {

namespace {

QByteArray encoded(const QString& text, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? text.toUtf8() : toWindows1252(text);
}

}  // namespace

FilePrinterChannel::FilePrinterChannel(QString path, TextEncoding encoding)
    : file_(path), encoding_(encoding) {}

FilePrinterChannel::~FilePrinterChannel() {
    // Only reached unclosed on a failure path, which has already been reported.
    file_.close();
}

void FilePrinterChannel::open() {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw LabelError(QStringLiteral("%1: %2").arg(file_.fileName(), file_.errorString()));
}

void FilePrinterChannel::write(const QString& text) {
    const QByteArray bytes = encoded(text, encoding_);
    if (file_.write(bytes) != bytes.size())
        throw LabelError(QStringLiteral("%1: %2").arg(file_.fileName(), file_.errorString()));
}

void FilePrinterChannel::close() {
    // Short texts sit in the file's buffer until here, so a full disk or a printer that went
    // away shows up at the flush.
    const bool flushed = file_.flush();
    const QString error = file_.errorString();
    file_.close();
    if (!flushed || file_.error() != QFileDevice::NoError)
        throw LabelError(
            QStringLiteral("%1: %2").arg(file_.fileName(), flushed ? file_.errorString() : error));
}

}  // namespace labels
