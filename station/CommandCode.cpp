/*
 * Translates a captured code into a station command and cuts out its argument. The table-driven
 * first group is matched by prefix; the second group ends in a catch-all that treats whatever is
 * left as an identifier, so a first-group code such as "XF9" handed to secondGroupCommand comes
 * back as identifier "F9". Comparisons are case-sensitive and expect upper-case codes, as
 * CommandCapture::takeCode delivers them.
 */
#include "CommandCode.h"

#include <array>
#include <utility>

namespace station {

namespace {

// Position 1 is the reader's prefix ("X"); commands are compared from position 2 over their
// own length, so "XF12-AB" is not F2 and "XF10" is not F1-anything.
bool namesAt2(const QString& code, QLatin1String command) {
    // Text after the command does not prevent a match, and a code that is too short simply
    // compares unequal.
    return QStringView(code).mid(1, command.size()) == command;
}

using Entry = std::pair<QLatin1String, FirstCommand>;

// The order in which the station tests them; at most one acts.
constexpr std::array<Entry, 13> kFirstGroup{{
    {QLatin1String("ALTC"), FirstCommand::Configure},
    {QLatin1String("ALTU"), FirstCommand::LastLabel},
    {QLatin1String("ALTB"), FirstCommand::BlankLabel},
    {QLatin1String("ALTV"), FirstCommand::SecondCopy},
    {QLatin1String("F2"), FirstCommand::ToggleManual},
    {QLatin1String("F4"), FirstCommand::ToggleAutoPrint},
    {QLatin1String("F9"), FirstCommand::Save},
    {QLatin1String("F5"), FirstCommand::SelectGender},
    {QLatin1String("F6"), FirstCommand::SelectDestination},
    {QLatin1String("F7"), FirstCommand::SelectTypification},
    {QLatin1String("F8"), FirstCommand::SelectQuality},
    {QLatin1String("F10"), FirstCommand::SelectAge},
    {QLatin1String("F11"), FirstCommand::SelectAddress},
}};

}  // namespace

FirstCommand firstGroupCommand(const QString& code) {
    // The first match wins. No entry is a prefix of another now; an added "F1" would have to
    // follow "F10" and "F11" or it would hide them.
    for (const auto& [text, command] : kFirstGroup) {
        if (namesAt2(code, text))
            return command;
    }
    return FirstCommand::None;
}

QString codeAfterSelection(const QString& code, FirstCommand command) {
    switch (command) {
        case FirstCommand::SelectGender:
        case FirstCommand::SelectDestination:
        case FirstCommand::SelectTypification:
        case FirstCommand::SelectQuality:
        case FirstCommand::SelectAge:
        case FirstCommand::SelectAddress:
            break;
        default:
            // Other commands, None included, keep the code whole with its prefix.
            return code;
    }
    for (const auto& [text, c] : kFirstGroup) {
        // The cut follows the entry's own length: "XF5123" leaves "123" and "XF1007" leaves "07".
        // The code is not matched again, so command must be the one found in it.
        if (c == command)
            return code.mid(1 + text.size());
    }
    return code;
}

SecondGroup secondGroupCommand(const QString& code) {
    const QString trimmed = code.trimmed();
    // Both exact codes must be tested before the F12 prefix, which would otherwise read "EX" or
    // "C-" as a band.
    if (trimmed == QLatin1String("XF12-EX"))
        return {SecondCommand::DeleteModeOn, {}};
    if (trimmed == QLatin1String("XF12-C-EX"))
        return {SecondCommand::DeleteModeOff, {}};
    // Position 5 lies past "XF12" and one separator, whose value is not checked: "XF12-AB" gives
    // "AB".
    if (namesAt2(code, QLatin1String("F12")))
        return {SecondCommand::ChooseBand, trimmed.mid(5, 2).trimmed()};
    if (namesAt2(code, QLatin1String("ALT+F12"))) {
        QString occurrence = code;
        occurrence.remove(QStringLiteral("\r\n"));
        // Skips "XALT+F12" and one separator: "XALT+F12-45" gives "45".
        return {SecondCommand::OccurrenceByCode, occurrence.mid(9).trimmed()};
    }
    if (namesAt2(code, QLatin1String("F3")))
        return {SecondCommand::FocusBadge, {}};
    QString identifier = code;
    // Removes each X in the code, not just the prefix: "X12X34" becomes "1234". Spaces are kept.
    identifier.remove(QLatin1Char('X'));
    identifier.remove(QStringLiteral("\r\n"));
    return {SecondCommand::Identifier, identifier};
}

Band chosenBand(const QString& characters) {
    // Exactly an item's text: a padded or lower-case argument names none.
    if (characters.trimmed() != characters)
        return Band(Band::A);
    // Unrecognised text yields band A, which the caller cannot tell from A being chosen.
    return Band::parse(characters).value_or(Band(Band::A));
}

}  // namespace station
