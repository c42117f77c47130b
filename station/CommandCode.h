#pragma once
// Command codes that arrive from a badge reader instead of a badge ("XF6123", "XALTC",
// "XF12-AB", "XALT+F12-..."): which command a code names and what it carries. The station
// checks each command's condition and acts.

#include <QString>

#include "session/Band.h"

namespace station {

// First group, tested in this order on the characters from position 2.
enum class FirstCommand {
    None,
    Configure,           // ALTC
    LastLabel,           // ALTU
    BlankLabel,          // ALTB
    SecondCopy,          // ALTV
    ToggleManual,        // F2
    ToggleAutoPrint,     // F4
    Save,                // F9
    SelectGender,        // F5
    SelectDestination,   // F6
    SelectTypification,  // F7
    SelectQuality,       // F8
    SelectAge,           // F10
    SelectAddress,       // F11
};

FirstCommand firstGroupCommand(const QString& code);
// The code without its prefix and the selection command ("XF6123" leaves "123"); the code
// unchanged for other commands.
QString codeAfterSelection(const QString& code, FirstCommand command);

enum class SecondCommand {
    DeleteModeOn,      // whole trimmed code "XF12-EX"
    DeleteModeOff,     // whole trimmed code "XF12-C-EX"
    ChooseBand,        // "F12" at positions 2-4; argument: trimmed characters 6-7
    OccurrenceByCode,  // "ALT+F12" at positions 2-8; argument: trimmed text from position 10
    FocusBadge,        // "F3" at positions 2-3
    Identifier,        // anything else; argument: the code without any "X" and CR LF pair
};

struct SecondGroup {
    SecondCommand command = SecondCommand::Identifier;
    QString argument;
};

// code is the (upper-cased) code as left by the first group.
SecondGroup secondGroupCommand(const QString& code);

// The band box item a ChooseBand argument selects: "A", "B" or "AB", and "A" (the first item)
// when the code carries none of them.
Band chosenBand(const QString& characters);

}  // namespace station
