#include <gtest/gtest.h>

#include "station/CommandCode.h"

namespace {

using station::FirstCommand;
using station::SecondCommand;

TEST(CommandCode, FirstGroupComparesFromPositionTwoOverTheCommandsLength) {
    struct Case {
        const char* code;
        FirstCommand command;
    } cases[] = {
        {"XALTC", FirstCommand::Configure},
        {"XALTC\r\n", FirstCommand::Configure},
        {"XALTU", FirstCommand::LastLabel},
        {"XALTB", FirstCommand::BlankLabel},
        {"XALTV", FirstCommand::SecondCopy},
        {"XF2", FirstCommand::ToggleManual},
        {"XF4", FirstCommand::ToggleAutoPrint},
        {"XF9", FirstCommand::Save},
        {"XF5", FirstCommand::SelectGender},
        {"XF6123", FirstCommand::SelectDestination},
        {"XF7", FirstCommand::SelectTypification},
        {"XF8", FirstCommand::SelectQuality},
        {"XF10", FirstCommand::SelectAge},
        {"XF11", FirstCommand::SelectAddress},
        // Codes of the second group, and codes cut short.
        {"XF12-AB", FirstCommand::None},
        {"XF3", FirstCommand::None},
        {"XALT+F12-CONT1", FirstCommand::None},
        {"ALTC", FirstCommand::None},  // position 1 is the prefix, whatever it is
        {"", FirstCommand::None},
        {"X", FirstCommand::None},
        {"XF", FirstCommand::None},
        {"XF1", FirstCommand::None},
        {"XALT", FirstCommand::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(station::firstGroupCommand(QString::fromLatin1(c.code)), c.command);
    }
}

TEST(CommandCode, SelectionLeavesWhatFollowedTheCommand) {
    struct Case {
        const char* code;
        FirstCommand command;
        const char* rest;
    } cases[] = {
        {"XF6123", FirstCommand::SelectDestination, "123"},
        {"XF10045", FirstCommand::SelectAge, "045"},
        {"XF11", FirstCommand::SelectAddress, ""},
        {"XF5", FirstCommand::SelectGender, ""},
        // Not a selection: the second group sees the whole code.
        {"XF2", FirstCommand::ToggleManual, "XF2"},
        {"XALTC", FirstCommand::Configure, "XALTC"},
        {"XF12-AB", FirstCommand::None, "XF12-AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(station::codeAfterSelection(QString::fromLatin1(c.code), c.command),
                  QLatin1String(c.rest));
    }
}

TEST(CommandCode, SecondGroupNamesTheCommandAndItsArgument) {
    struct Case {
        const char* code;
        SecondCommand command;
        const char* argument;
    } cases[] = {
        {"XF12-EX", SecondCommand::DeleteModeOn, ""},
        {"XF12-EX\r\n", SecondCommand::DeleteModeOn, ""},
        {"XF12-C-EX", SecondCommand::DeleteModeOff, ""},
        {"XF12-AB", SecondCommand::ChooseBand, "AB"},
        {"XF12-B\r\n", SecondCommand::ChooseBand, "B"},
        {"XF12-ZZ", SecondCommand::ChooseBand, "ZZ"},
        {"XF12", SecondCommand::ChooseBand, ""},
        {"XALT+F12-CONT1", SecondCommand::OccurrenceByCode, "CONT1"},
        {"XALT+F12-CONT1\r\n", SecondCommand::OccurrenceByCode, "CONT1"},
        {"XALT+F12- CONT 1 ", SecondCommand::OccurrenceByCode, "CONT 1"},
        {"XALT+F12", SecondCommand::OccurrenceByCode, ""},
        {"XF3", SecondCommand::FocusBadge, ""},
        {"XF3\r\n", SecondCommand::FocusBadge, ""},
        // What a selection left, or any other code: every X and CR LF pair goes.
        {"123", SecondCommand::Identifier, "123"},
        {"12X3\r\n", SecondCommand::Identifier, "123"},
        {"XF2", SecondCommand::Identifier, "F2"},
        {"", SecondCommand::Identifier, ""},
        {"X", SecondCommand::Identifier, ""},
        {"XF", SecondCommand::Identifier, "F"},
        {"XALT", SecondCommand::Identifier, "ALT"},
        {"XALT+F1", SecondCommand::Identifier, "ALT+F1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto second = station::secondGroupCommand(QString::fromLatin1(c.code));
        EXPECT_EQ(second.command, c.command);
        EXPECT_EQ(second.argument, QLatin1String(c.argument));
    }
}

TEST(CommandCode, BandCodeOutsideTheItemsChoosesTheFirstItem) {
    struct Case {
        const char* characters;
        const char* band;
    } cases[] = {
        {"A", "A"}, {"B", "B"}, {"AB", "AB"}, {"ZZ", "A"}, {"BA", "A"}, {"", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        EXPECT_EQ(station::chosenBand(QString::fromLatin1(c.characters)).text(),
                  QLatin1String(c.band));
    }
}

}  // namespace
