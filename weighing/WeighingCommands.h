#pragma once
// The weighing station's keys and the command codes a keyboard reader types ("XF9", "XALTU",
// "XF12-AB", "XALT+F12-FER"...): the toggles, the buttons they press, the occurrence panel's
// commands and the slaughter date change.

#include <QString>
#include <functional>

#include "station/CommandCapture.h"
#include "station/StationCommands.h"

class BadgeEntry;
class StationControls;
class StationOccurrences;
class StationPrompts;
struct StationContext;

namespace weighing {

class WeighingCommands final {
  public:
    struct Parts {
        StationContext& ctx;
        StationControls& controls;
        StationPrompts& prompts;
        station::CommandCapture& capture;
        StationOccurrences& occurrences;
        BadgeEntry& entry;
        // Presses a button as its click does.
        std::function<void(StationButton)> press;
        // "&Sair".
        std::function<void()> close;
        // The slaughter date changed.
        std::function<void()> dateChanged;
    };
    explicit WeighingCommands(const Parts& parts) : p_(parts) {}

    // True when the key must not reach the focused control.
    bool key(const StationKey& key);
    // One command code, upper-cased.
    void execute(const QString& code);

  private:
    void toggleManual();
    void changeSlaughterDate();

    Parts p_;
};

}  // namespace weighing
