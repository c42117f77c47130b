#include "FieldLayoutPort.h"

#include "LabelError.h"
#include "PrinterChannels.h"

namespace labels {

FieldLayoutPort::FieldLayoutPort(const PrinterChannels& impressoras, const QString& porta)
    : channel_(
          impressoras.attach(porta, TextEncoding::Windows1252, PrinterChannels::Job::TextLines)) {
    channel_->open();
}

FieldLayoutPort::~FieldLayoutPort() = default;

void FieldLayoutPort::writeLine(const QString& line) {
    if (!channel_)
        throw LabelError(QStringLiteral("A porta da impressora já foi fechada."));
    channel_->write(line + QStringLiteral("\r\n"));
}

void FieldLayoutPort::close() {
    if (!channel_)
        return;
    const auto channel = std::move(channel_);
    channel->close();
}

}  // namespace labels
