#pragma once
// The final-classification station without its window. It creates the collaborators, each with
// one job, and wires them to the parts of the screen they use: the identification of the
// carcass, the commands, the drop-downs, the occurrences, the save, the lists and timers, the
// devices and the labels. It runs the start-up and the close, and runs each event from the
// screen or the reader as one station event, so reads that arrive meanwhile wait for its end
// (HeldReads).

#include <QString>
#include <memory>
#include <optional>

#include "station/CarcassInHand.h"
#include "station/ChamberDestinationCheck.h"
#include "station/CommandCapture.h"
#include "station/ConnectionWatch.h"
#include "station/HeldReads.h"
#include "station/StationCommands.h"
#include "station/StationContext.h"
#include "station/StationDevices.h"
#include "station/StationDropDowns.h"
#include "station/StationIdentification.h"
#include "station/StationLabels.h"
#include "station/StationMessages.h"
#include "station/StationOccurrences.h"
#include "station/StationRefresh.h"
#include "station/StationReversal.h"
#include "station/StationSaver.h"
#include "station/StationTraceability.h"
#include "station/StationView.h"

namespace labels {
class TextDocumentPrinter;
}

namespace db {
class Database;
}

// The station's collaborators as the window and the tests reach them. etiquetas (the label
// commands) is null before the start-up created them and after the close.
struct StationParts {
    StationContext& context;
    const CarcassInHand& carcass;
    StationDropDowns& dropDowns;
    StationIdentification& identification;
    StationCommands& commands;
    StationOccurrences& occurrences;
    StationMessages& messages;
    // A database error reached the operator: the next badge first checks the connection.
    ConnectionWatch& connection;
    // The command code typed so far.
    const station::CommandCapture& capture;
    const StationDevices& devices;
    StationLabels* etiquetas;
};

class FinalClassificationStation final {
  public:
    // defaultPrinter: where "TSPRN" prints (none: that port cannot print). saves: where the
    // identification and the commands ask for a save; none: the station's own save.
    FinalClassificationStation(db::Database& db, const StationScreen& screen,
                               std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter = {},
                               SaveRequest* saves = nullptr);
    FinalClassificationStation(db::Database& db, StationView& view,
                               std::shared_ptr<labels::TextDocumentPrinter> defaultPrinter = {},
                               SaveRequest* saves = nullptr)
        : FinalClassificationStation(db, StationScreen{view, view, view, view, view, view},
                                     std::move(defaultPrinter), saves) {}
    ~FinalClassificationStation();
    FinalClassificationStation(const FinalClassificationStation&) = delete;
    FinalClassificationStation& operator=(const FinalClassificationStation&) = delete;

    // Creation: workstation, company, device parameters, the DIF caption.
    void create();
    // When the station is shown.
    void startUp();
    // When it closes: reader port closed, its settings kept.
    void close();

    // --- the events that run as one station event
    // True when the key must not reach the focused control.
    bool keyPressed(const StationKey& key);
    // Enter in the badge field.
    void badgeEnter();
    void serialPacket(const QString& packet);
    void buttonPressed(StationButton button);
    void timerFired(StationTimer timer);
    // The badge field's filter for one typed character: what the field shows, or nothing.
    std::optional<QChar> badgeCharacter(QChar c);
    // Printer selector 1 or 2 now shows porta.
    void printerSelected(int selector, const QString& porta);
    // The save of the carcass in hand (F9, automatic mode, code "9").
    SaveResult save() { return saver_.save(); }

    // --- the collaborators, for the window and the tests that drive one of them
    StationParts parts();
    // True while the day's lists are being read again off the line's path, or wait to be
    // shown: a script or a test waits for it before comparing what the screen shows.
    bool readingLists() const { return refresh_.reading(); }

  private:
    // The reason dialog for a downgrade the operator accepted; the reasons confirmed.
    QStringList askReasons(const DowngradeReasons& reasons);
    void readPacket(const QString& packet);
    void pressButton(StationButton button);
    void readHeld();
    void lastBadge();
    // What the company's switches leave on the screen.
    void arrangeScreen();
    void configurePanels();

    db::Database& db_;
    StationScreen screen_;
    StationContext ctx_;
    CarcassInHand carcass_;
    station::CommandCapture capture_;
    HeldReads leituras_;
    StationLayout layout_;
    std::unique_ptr<StationLabels> etiquetas_;
    StationMessages messages_;
    ConnectionWatch connection_;
    StationDevices devices_;
    StationRefresh refresh_;
    StationDropDowns dropDowns_;
    ChamberDestinationCheck chamberCheck_;
    // How the saves tell the traceability service; made before the saver, which keeps it.
    station::StationTraceability traceability_;
    // The saver keeps the identification, made after it, for the saves it is asked for.
    StationSaver saver_;
    SaveRequest& saves_;
    StationIdentification identification_;
    StationOccurrences occurrences_;
    StationReversal reversal_;
    StationCommands commands_;
};
