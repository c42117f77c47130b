#pragma once
// How a badge text becomes a record key, a label date and a band: the serial reader's packets,
// the typed or keyboard-reader text, the badge field's character filter and the six-character
// codes. Pure text rules; the station runs the lookups.

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

#include "session/Band.h"

namespace station {

// The whole text identifies the animal (METODO_IDENTIFICA_ANIMAL_ABATE = "C"); any other
// method reads badge, date and band from fixed positions.
bool wholeTextIsBadge(const QString& metodo);

// A label's badge read by position: 1-4 the badge number, 5-12 the slaughter date (ddmmyyyy),
// 13 the half. The one place these positions are known: identification, the save and the
// second copy all read them here.
struct LabelBadge {
    QString key;       // positions 1-4
    QString dateText;  // "dd/mm/yyyy" rebuilt from positions 5-12, as the operator reads it
    QDate date;        // that date; invalid when the characters form none
    QString half;      // position 13 as written; empty when the badge is shorter
    Band banda;        // half A or B from position 13; both for anything else there or nothing
};
LabelBadge readLabelBadge(const QString& text);

struct SerialBadge {
    bool ignored = false;  // nothing left after filtering: not a badge, not a command
    bool command = false;  // first kept character is a letter: hand `commandText` to the commands
    QString commandText;   // the packet upper-cased, unfiltered
    QString kept;          // digits and "A"/"B" of the packet, in order
    QString key;           // badge key, unchanged (may be empty)
    QString dateText;      // "dd/mm/yyyy" as cut from the packet (method "C": the station date)
    Band banda;
};

// stationDateText is the station date as displayed ("dd/MM/yyyy"), used with method "C".
SerialBadge readSerialBadge(const QString& packet, const QString& metodo,
                            const QString& stationDateText);

struct TypedBadge {
    QString key;        // empty: nothing to look up
    Band banda;         // meaningless when key is empty (vBanda keeps its value)
    QString lookupKey;  // what the lookup compares: "0000"-formatted number, or the whole text
};

// The typed path (Enter in the badge field). Throws AppError with a message for the operator
// when a method other than "C" gets a key that is not a number.
TypedBadge readTypedBadge(const QString& fieldText, const QString& metodo);

// The badge field's filter: the character as the field shows it (letters upper-cased), or
// nothing when it is refused. Control characters for copy, cut, paste and Backspace pass;
// anything passes while a command code is being captured.
std::optional<QChar> acceptedBadgeCharacter(QChar c, bool capturingCommand);

struct SixCharacterCode {
    QChar action;        // '1' gender, '2' destination, '3' quality, '4' typification, '9' save
    QString identifier;  // characters 3-6
};
// A key of exactly six characters is a code, not a badge. Nothing when the key has another
// length or its first character names no action.
std::optional<SixCharacterCode> sixCharacterCode(const QString& key);

}  // namespace station
