#include "PrinterChannels.h"

#include "DefaultPrinterChannel.h"
#include "FilePrinterChannel.h"
#include "LabelError.h"
#include "PrinterPorts.h"
#include "PrinterStatusQuery.h"
#include "session/InstallationSettings.h"

namespace labels {

PrinterChannels::PrinterChannels(std::shared_ptr<TextDocumentPrinter> defaultPrinter,
                                 QString settingsPath)
    : defaultPrinter_(std::move(defaultPrinter)),
      settingsPath_(std::move(settingsPath)),
      silent_(std::make_shared<SilentPrinters>()),
      jobs_(std::make_shared<NetworkJobs>()) {}

PrinterChannels::BoundJob PrinterChannels::boundJob(std::chrono::milliseconds bound,
                                                    NetworkJobs::Stalled stalled) const {
    jobs_->begin(bound, stalled);
    return BoundJob(jobs_);
}

std::unique_ptr<PrinterChannel> PrinterChannels::attach(const QString& portName,
                                                        TextEncoding encoding, Job job) const {
    const PrinterTarget target = resolvePrinterPort(
        portName, settingsPath_.isEmpty() ? installationSettingsPath() : settingsPath_);
    switch (target.kind) {
        case PrinterTarget::Kind::DefaultPrinter:
            if (!defaultPrinter_)
                throw PrinterError(
                    QStringLiteral("A impressora padrão (TSPRN) não está disponível neste posto."));
            return std::make_unique<DefaultPrinterChannel>(*defaultPrinter_);
        case PrinterTarget::Kind::Network:
            return std::make_unique<NetworkPrinter>(
                portName.trimmed(), target.host, target.port, encoding, timeouts_,
                job == Job::ZplLabels ? silent_ : nullptr, jobs_);
        case PrinterTarget::Kind::File:
            break;
    }
    return std::make_unique<FilePrinterChannel>(portName.trimmed(), target.path, encoding,
                                                timeouts_);
}

}  // namespace labels
