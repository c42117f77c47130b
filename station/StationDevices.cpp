#include "station/StationDevices.h"

#include "devices/DeviceWarnings.h"
#include "devices/ReaderPort.h"
#include "devices/RotinasPorta.h"
#include "labels/PrinterChannels.h"
#include "station/StationContext.h"
#include "station/StationQueries.h"

StationDevices::StationDevices(const StationContext& context, StationControls& controls,
                               StationPrompts& prompts, StationFrame& frame,
                               std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter)
    : ctx_(context),
      controls_(controls),
      prompts_(prompts),
      frame_(frame),
      printers_(std::make_unique<labels::PrinterChannels>(std::move(defaultPrinter))) {}

StationDevices::~StationDevices() = default;

void StationDevices::openReader(Packet onPacket) {
    if (!reader_) {
        reader_ = std::make_unique<ReaderPort>();
        // Queued, so the port's data notification has returned before the station works on
        // the packet: a message the packet opens must not keep the port from reporting the
        // next read (it would wait in the port until yet another read came).
        QObject::connect(reader_.get(), &ReaderPort::packetReceived, reader_.get(),
                         std::move(onPacket), Qt::QueuedConnection);
        QObject::connect(reader_.get(), &ReaderPort::openChanged, reader_.get(),
                         [this](bool aberto) { showReader(aberto); });
    }
    AbrePortaLeitor(reader_.get(), ctx_.periferico, frame_.deviceWarnings());
    showReader(reader_->isOpen());
}

void StationDevices::showReader(bool aberto) {
    frame_.showStatus(StationStatus::Reader, aberto,
                      aberto ? QStringLiteral("Leitor: ativo")
                             : QStringLiteral("Leitor: desativado (F3 e leitura manual)"));
}

void StationDevices::configureReader() {
    if (!reader_ || !controls_.isEnabled(StationControl::ConfigureButton))
        return;
    PortSettings settings = reader_->settings();
    if (prompts_.editPortSettings(settings)) {
        FechaPorta(reader_.get());
        reader_->setSettings(settings);
        if (!reader_->open())
            frame_.deviceWarnings().warn(reader_->errorString());
    }
}

void StationDevices::closeReader() {
    if (reader_)
        FechaPorta(reader_.get());
}

void StationDevices::readPrinterPorts() {
    controls_.setText(StationControl::PrinterCaption, QStringLiteral("Impressora"));
    std::optional<station::PrinterRow> row;
    try {
        row = station::readPrinterRow(ctx_.db, ctx_.empresa, ctx_.estacao);
        if (!row) {
            controls_.setVisible(StationControl::SecondPrinter, false);
            prompts_.showFormMessage(
                QStringLiteral("Estação de trabalho não cadastrada. ") + ctx_.estacao, 0);
            return;
        }
        if (row->portaImpressora1.isEmpty()) {
            const QString porta = prompts_.askPrinterPort(
                QStringLiteral("Selecione a porta da Impressora                 "));
            if (!porta.isEmpty()) {
                station::storeFirstPrinterPort(ctx_.db, *row, porta);
                row->portaImpressora1 = porta;
            }
        }
    } catch (...) {
        controls_.setVisible(StationControl::SecondPrinter,
                             row && !row->portaImpressora2.isEmpty());
        throw;
    }
    controls_.setText(StationControl::FirstPrinter, row->portaImpressora1);
    controls_.setText(StationControl::SecondPrinter, row->portaImpressora2);
    controls_.setVisible(StationControl::SecondPrinter, !row->portaImpressora2.isEmpty());
}

void StationDevices::showPrinters() {
    const auto show = [this](StationStatus which, int number, StationControl selector) {
        const QString porta = controls_.text(selector);
        frame_.showStatus(which, !porta.isEmpty(),
                          QStringLiteral("Impressora %1: %2")
                              .arg(number)
                              .arg(porta.isEmpty() ? QStringLiteral("não configurada") : porta));
    };
    show(StationStatus::FirstPrinter, 1, StationControl::FirstPrinter);
    show(StationStatus::SecondPrinter, 2, StationControl::SecondPrinter);
}
