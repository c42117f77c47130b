#pragma once
// What a save works with: the station's context and carcass in hand, the screen's controls and
// lists, and the collaborators it calls on the way.

#include <memory>

class ChamberDestinationCheck;
class ConnectionWatch;
class StationControls;
class StationDropDowns;
class StationIdentification;
class StationLabels;
class StationListView;
class StationMessages;
class StationRefresh;
struct CarcassInHand;
struct StationContext;

namespace station {
class CommandCapture;
class TraceabilityReport;
}  // namespace station

struct SaveParts {
    StationContext& ctx;
    CarcassInHand& carcass;
    StationControls& controls;
    StationListView& lists;
    StationDropDowns& dropDowns;
    StationIdentification& identification;
    StationMessages& messages;
    ConnectionWatch& connection;
    StationRefresh& refresh;
    station::CommandCapture& capture;
    ChamberDestinationCheck& chamberCheck;
    // Told of each stored classification, in the transaction and after the commit.
    station::TraceabilityReport& traceability;
    // None before the start-up created the label commands or after the close.
    const std::unique_ptr<StationLabels>& labels;
};

// How a save ended.
enum class SaveResult {
    Nothing,     // no badge and no record waiting: nothing to save
    Refused,     // a check refused it before anything was written (the operator was told)
    RolledBack,  // its transaction was rolled back (the operator was told)
    Stored,      // committed
    Busy,        // a save was already running; this one did not start
    Failed,      // the database failed outside the transaction (the operator was told)
};
