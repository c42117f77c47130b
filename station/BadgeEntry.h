#pragma once
// The badge field's side of a station: how the field looks for the workstation's reader and the
// operator's mode (AjustaCampoCracha), the manual-mode switch with its login and permission, and
// the guards against a keyboard reader's stray input. Both stations prepare their badge field
// this one way.

#include <QChar>
#include <optional>

class StationControls;
class StationFrame;
class StationPrompts;
class StationTimerView;
struct StationContext;

class BadgeEntry final {
  public:
    struct Screen {
        StationControls& controls;
        StationTimerView& timers;
        StationPrompts& prompts;
        StationFrame& frame;
    };
    BadgeEntry(StationContext& context, const Screen& screen) : ctx_(context), screen_(screen) {}

    // "<F2> Manual" is ticked.
    bool manual() const;
    // The field as the reader and the mode want it.
    void prepare();
    // The manual box changed (only when enabled): ticking it may need a login whose user may
    // type badges; a refusal or a cancelled login clears the box again. The field is prepared
    // and focused at the end.
    void manualSwitched();
    // The field's filter for one typed character: what the field shows, or nothing. Outside
    // manual mode the first character starts the keyboard reader's guard.
    std::optional<QChar> character(QChar c, bool capturingCommand);
    // Ctrl+V in the field: true when it must be swallowed (a keyboard reader, not manual).
    bool paste();

  private:
    StationContext& ctx_;
    Screen screen_;
};
