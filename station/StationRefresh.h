#pragma once
// The lists that follow the day's work (the per-lot lists, the last sequence, the recent
// carcasses) and the station's timers: the list refresh, keeping the station in front, closing
// the message form, and the badge field's guard against slow typing.

#include <QList>

#include "station/StationLists.h"
#include "station/StationView.h"

struct StationContext;

class StationRefresh final {
  public:
    struct Screen {
        StationControls& controls;
        StationListView& lists;
        StationTimerView& timers;
        StationPrompts& prompts;
        StationFrame& frame;
    };
    StationRefresh(const StationContext& context, const Screen& screen)
        : ctx_(context), screen_(screen) {}

    // Every list, the recent carcasses on their first (AtualizaListasClassificacao).
    void refreshLists();
    // The recent carcasses again, the highlighted one kept where it is.
    void refreshRecent();
    // The recent carcasses read again and shown on their first.
    const QList<RecentCarcass>& reloadRecent();
    void tick(StationTimer timer);

  private:
    const StationContext& ctx_;
    Screen screen_;
    QList<RecentCarcass> recentes_;
};
