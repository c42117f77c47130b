#pragma once
// The station's lists on screen: the drop-downs' rows, the per-lot grids, the recent carcasses
// and the pending occurrences with the delete mode's colours.

#include <array>

#include "station/StationView.h"

class QLabel;
class QTableWidget;
class QToolButton;
class QWidget;
class StationControlMap;

class StationListPanels final : public StationListView {
  public:
    struct Widgets {
        QTableWidget* classified = nullptr;
        QTableWidget* toClassify = nullptr;
        QTableWidget* recent = nullptr;
        QTableWidget* occurrences = nullptr;
        QWidget* occurrencePanel = nullptr;
        QToolButton* plus = nullptr;
        QToolButton* minus = nullptr;
        // The chamber box: chamber, capacity, addressed, remaining.
        std::array<QLabel*, 4> chamber{};
    };
    StationListPanels(const StationControlMap& controls, const Widgets& widgets)
        : controls_(controls), w_(widgets) {}

    void showList(StationControl control, const ReferenceList& list) override;
    void showLotLists(const QList<LotCount>& classified,
                      const QList<LotCount>& toClassify) override;
    void showRecent(const QList<RecentCarcass>& rows, int currentRow) override;
    int recentRow() const override;
    void showOccurrences(const OccurrenceList& list) override;
    int occurrenceRow() const override;
    void setDeleteModeLook(bool on) override;
    void showChamberTotals(const ChamberTotals& totals) override;

  private:
    const StationControlMap& controls_;
    Widgets w_;
};
