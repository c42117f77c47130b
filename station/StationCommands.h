#pragma once
// The station's keyboard and reader commands: function keys, the command codes a reader or a
// keyboard reader sends (the drop-down selections, band and occurrence codes, the toggles),
// the six-character codes, and the slaughter date change.

#include <QString>
#include <functional>

#include "station/CommandCapture.h"
#include "station/StationView.h"

class SaveRequest;
class StationDropDowns;
class StationIdentification;
class StationOccurrences;
struct StationContext;

// A key as the station sees it before any control does.
struct StationKey {
    int key = 0;  // Qt::Key
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    QString text;  // the typed character, empty for keys without one
};

// Buttons the reader's command codes press; the station's window forwards their clicks.
enum class StationButton {
    Save,
    Configure,
    LastLabel,
    BlankLabel,
    SecondCopy,
    Reversal,
    LoadGraphics
};

class StationCommands final {
  public:
    // Presses a button as its click does.
    using Press = std::function<void(StationButton)>;
    struct Parts {
        StationDropDowns& dropDowns;
        StationOccurrences& occurrences;
        StationIdentification& identification;
        SaveRequest& saves;
    };
    StationCommands(StationContext& context, StationControls& controls, StationPrompts& prompts,
                    station::CommandCapture& capture, const Parts& parts, Press press)
        : ctx_(context),
          controls_(controls),
          prompts_(prompts),
          capture_(capture),
          parts_(parts),
          press_(std::move(press)) {}

    // True when the key must not reach the focused control.
    bool key(const StationKey& key);
    // One command code (ExecutaComando).
    void execute(const QString& code);
    // A reader's six-character code: a description shown in its field, or the save.
    void sixCharacterCode(const QString& key);

  private:
    void toggleCheck(StationControl box);
    void changeSlaughterDate();

    StationContext& ctx_;
    StationControls& controls_;
    StationPrompts& prompts_;
    station::CommandCapture& capture_;
    Parts parts_;
    Press press_;
};
