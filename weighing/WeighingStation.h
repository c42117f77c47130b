#pragma once
// The weighing station without its window: the final classification of a line whose carcasses
// were weighed and classified at the scale. The operator only identifies each carcass by its
// badge; the station links its record to the lot's oldest unclaimed weighing, copies the
// scale's classification into it and prints its labels. It reuses the classification
// station's collaborators for the reader, the printers, the label commands, the messages, the
// badge field and the occurrence panel.

#include <QString>
#include <memory>
#include <optional>

#include "station/BadgeEntry.h"
#include "station/CarcassInHand.h"
#include "station/CommandCapture.h"
#include "station/StationCommands.h"
#include "station/StationContext.h"
#include "station/StationDevices.h"
#include "station/StationDropDowns.h"
#include "station/StationLabels.h"
#include "station/StationMessages.h"
#include "station/StationOccurrences.h"
#include "station/StationView.h"
#include "weighing/WeighingCommands.h"
#include "weighing/WeighingIdentification.h"
#include "weighing/WeighingView.h"

namespace labels {
class TextDocumentPrinter;
}

namespace db {
class Database;
}

class WeighingStation final {
  public:
    WeighingStation(db::Database& db, const StationScreen& screen, WeighingScreenParts& weighing,
                    std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter = {});
    WeighingStation(db::Database& db, StationView& view, WeighingScreenParts& weighing,
                    std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter = {})
        : WeighingStation(db, StationScreen{view, view, view, view, view, view}, weighing,
                          std::move(defaultPrinter)) {}
    ~WeighingStation();
    WeighingStation(const WeighingStation&) = delete;
    WeighingStation& operator=(const WeighingStation&) = delete;

    // Creation: workstation, company, device parameters.
    void create();
    // When the station is shown.
    void startUp();
    // When it closes: the label engine freed, the reader port closed.
    void close();

    // True when the key must not reach the focused control.
    bool keyPressed(const StationKey& key);
    // Enter in the badge field.
    void badgeEnter();
    void serialPacket(const QString& packet);
    void buttonPressed(StationButton button);
    void timerFired(StationTimer timer);
    // The badge field's filter for one typed character: what the field shows, or nothing.
    std::optional<QChar> badgeCharacter(QChar c);
    // Ctrl+V in the badge field: true when swallowed.
    bool badgePaste() { return entry_.paste(); }
    // The manual box was clicked.
    void manualClicked() { entry_.manualSwitched(); }
    // Printer selector 1 or 2 now shows porta.
    void printerSelected(int selector, const QString& porta);
    // "+" and "-" of the occurrence panel.
    StationOccurrences& occurrences() { return occurrences_; }
    // SegundaVia, called by the second-copy dialog: always both halves.
    void secondCopy(const QString& cracha, const QString& porta);

    const StationContext& context() const { return ctx_; }
    const CarcassInHand& carcass() const { return carcass_; }
    const weighing::WeighingIdentification& identification() const { return identification_; }
    const StationDevices& devices() const { return devices_; }
    StationLabels* labels() { return etiquetas_.get(); }

  private:
    void configurePanels();

    db::Database& db_;
    StationScreen screen_;
    WeighingScreenParts& weighing_;
    StationContext ctx_;
    CarcassInHand carcass_;
    station::CommandCapture capture_;
    std::unique_ptr<StationLabels> etiquetas_;
    StationMessages messages_;
    StationDevices devices_;
    BadgeEntry entry_;
    StationDropDowns dropDowns_;
    StationOccurrences occurrences_;
    weighing::WeighingIdentification identification_;
    weighing::WeighingCommands commands_;
};
