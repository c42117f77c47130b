#pragma once
// "Estornar": undoes the most recent classification of the day at this station (the first row
// of the recent carcasses), after the operator confirms. The database undoes it in a block of
// its own; the lists are read again whatever happened.

struct StationContext;
class ConnectionWatch;
class StationControls;
class StationDropDowns;
class StationMessages;
class StationRefresh;

class StationReversal final {
  public:
    StationReversal(const StationContext& context, StationControls& controls,
                    StationRefresh& refresh, StationDropDowns& dropDowns, StationMessages& messages,
                    ConnectionWatch& connection)
        : ctx_(context),
          controls_(controls),
          refresh_(refresh),
          dropDowns_(dropDowns),
          messages_(messages),
          connection_(connection) {}

    // bEstornoClick.
    void reverse();

  private:
    void refresh();

    const StationContext& ctx_;
    StationControls& controls_;
    StationRefresh& refresh_;
    StationDropDowns& dropDowns_;
    StationMessages& messages_;
    ConnectionWatch& connection_;
};
