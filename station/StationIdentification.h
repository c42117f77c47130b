#pragma once
// The badge identification: a badge's text (typed, from a keyboard reader or from the serial
// reader) to the slaughter record of the carcass in hand, the badge field's look and guards,
// the manual-mode switch with its login, and the lists that follow the record.

#include <QChar>
#include <QString>
#include <optional>

#include "station/AutomaticGrading.h"
#include "station/BadgeEntry.h"
#include "station/StationView.h"

class ConnectionWatch;
class SaveRequest;
class StationDropDowns;
class StationMessages;
struct CarcassInHand;
struct StationContext;

namespace station {
struct SerialBadge;
}

class StationIdentification final {
  public:
    // The parts of the screen the identification works with.
    struct Screen {
        StationControls& controls;
        StationListView& lists;
        StationTimerView& timers;
        StationPrompts& prompts;
        StationFrame& frame;
    };
    StationIdentification(StationContext& context, CarcassInHand& carcass, const Screen& screen,
                          StationDropDowns& dropDowns, StationMessages& messages,
                          ConnectionWatch& connection, SaveRequest& saves);

    // The badge typed into the field (Enter): true when it found its record.
    bool locate();
    // A badge from the serial reader while the badge field has the focus. True when the read
    // goes on to the six-character codes.
    bool readerBadge(const station::SerialBadge& badge);
    // Enter in the badge field.
    void enter();
    // The badge field's filter for one typed character: what the field shows, or nothing.
    std::optional<QChar> badgeCharacter(QChar c, bool capturingCommand);
    // Ctrl+V in the badge field: true when it must be swallowed.
    bool badgePaste();
    // The manual or the automatic-print box changed.
    void modeSwitch(StationControl clicked);
    // The badge field as the reader and the mode want it (AjustaCampoCracha).
    void adjustBadgeField();
    bool manual() const;

    // The record the key names, shown; false when there is none.
    bool load(const QString& key);
    // The lists follow the record found; false when the carcass must stop here.
    bool afterLookup();
    // A read refused: no carcass in hand, the badge field empty and focused.
    void refuseRead();

  private:
    // False when the automatic quality could not be had: the identification or save stops.
    bool automaticQuality();
    void showCarcass();

    StationContext& ctx_;
    CarcassInHand& carcass_;
    Screen screen_;
    StationDropDowns& dropDowns_;
    StationMessages& messages_;
    ConnectionWatch& connection_;
    SaveRequest& saves_;
    AutomaticGrading grading_;
    BadgeEntry entry_;
};
