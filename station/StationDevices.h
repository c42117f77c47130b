#pragma once
// The station's devices: the serial badge reader (opened at start-up, its settings changed by
// "&Configurar", closed with the station) and the two label printers' ports, with their
// entries in the status strip.

#include <QString>
#include <functional>
#include <memory>

#include "station/StationView.h"

class ReaderPort;
struct StationContext;

namespace labels {
class PrinterChannels;
class TextDocumentPrinter;
}  // namespace labels

class StationDevices final {
  public:
    // A packet the reader delivered; errors it throws have no caller and are shown.
    using Packet = std::function<void(const QString&)>;
    StationDevices(const StationContext& context, StationControls& controls,
                   StationPrompts& prompts, StationFrame& frame,
                   std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter);
    ~StationDevices();
    StationDevices(const StationDevices&) = delete;
    StationDevices& operator=(const StationDevices&) = delete;

    // Opens the reader's port; packets go to onPacket, one station event each.
    void openReader(Packet onPacket);
    ReaderPort* reader() const { return reader_.get(); }
    // "&Configurar": the reader's port settings, the port opened again on them.
    void configureReader();
    void closeReader();

    // The printer selectors from the workstation's row, asking for the first port when empty.
    void readPrinterPorts();
    // The status strip's printer entries, from what the selectors show.
    void showPrinters();
    const labels::PrinterChannels& printers() const { return *printers_; }

  private:
    void showReader(bool open);

    const StationContext& ctx_;
    StationControls& controls_;
    StationPrompts& prompts_;
    StationFrame& frame_;
    std::unique_ptr<ReaderPort> reader_;
    std::unique_ptr<labels::PrinterChannels> printers_;
};
