#include "PrinterOutput.h"

#include <exception>
#include <memory>

#include "LabelError.h"
#include "PrinterChannels.h"

namespace labels {

namespace {

// Blank the way the plant's tools trim: every control character and the space.
bool blank(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

QStringList chainOf(const std::exception& e) {
    if (const auto* label = dynamic_cast<const LabelError*>(&e))
        return QStringList{label->message()} + label->causes();
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return {app->message()};
    return {QString::fromLocal8Bit(e.what())};
}

// Runs step; any failure becomes message, with what it wraps kept as causes.
template <typename Step>
void wrapped(const QString& message, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        throw PrinterError(message, chainOf(e));
    }
}

// A ZPL label opens with ^XA; a template that does not is plain text to whatever reads it, and
// must not be preceded by a ZPL status request the printer would print.
bool isZpl(const QString& text) {
    return text.contains(QLatin1String("^XA"), Qt::CaseInsensitive);
}

}  // namespace

bool EnviarParaImpressora(const PrinterChannels& impressoras, const QString& texto,
                          const QString& porta, bool usaUnicode) {
    Q_UNUSED(usaUnicode)
    if (blank(texto))
        return false;
    std::unique_ptr<PrinterChannel> channel;
    wrapped(QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta),
            [&] {
                channel = impressoras.attach(porta, TextEncoding::Utf8,
                                             isZpl(texto) ? PrinterChannels::Job::ZplLabels
                                                          : PrinterChannels::Job::TextLines);
                wrapped(QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(porta),
                        [&] { channel->open(); });
            });
    // Once the port is open a failure is no longer an opening one: the operator is told the
    // label did not reach the printer.
    wrapped(QStringLiteral("A etiqueta não chegou à impressora da porta %1 !").arg(porta), [&] {
        wrapped(QStringLiteral("Problemas ao enviar dados para a impressora !"),
                [&] { channel->write(texto + QStringLiteral("\r\n")); });
        wrapped(QStringLiteral("Problemas ao fechar a conexão com a impressora !"),
                [&] { channel->close(); });
    });
    return true;
}

}  // namespace labels
