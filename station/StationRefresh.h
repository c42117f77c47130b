#pragma once
// The lists that follow the day's work (the per-lot lists, the last sequence, the recent
// carcasses) and the station's timers: the list refresh, keeping the station in front, closing
// the message form, and the badge field's guard against slow typing.
//
// A save of this station changes the lists from what it stored, at once and without reading the
// day; the whole day is read again off the line's path (DayListsReader) after each save and at
// each tick of the list timer, so other stations' work shows too. A read begun before this
// station's latest save is dropped: the lists never go back to before it.

#include <QList>
#include <QObject>
#include <memory>

#include "station/DayLists.h"
#include "station/DayListsReader.h"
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
    StationRefresh(const StationContext& context, const Screen& screen);
    ~StationRefresh();
    StationRefresh(const StationRefresh&) = delete;
    StationRefresh& operator=(const StationRefresh&) = delete;

    // Every list read now, the recent carcasses on their first (AtualizaListasClassificacao).
    void refreshLists();
    // The recent carcasses read again and shown on their first.
    const QList<RecentCarcass>& reloadRecent();
    // What a save of this station stored, into the lists at once; the day read again behind.
    void afterSave(const station::StoredRecord& stored);
    void tick(StationTimer timer);

    // The day's reads off the line's path start with the station's start-up and stop with its
    // close; without them every read is made on the station's own connection, as it asks.
    void startReading();
    void stopReading();
    // True while a read of the day runs or its lists wait to be shown.
    bool reading() const;
    const station::DayLists& shown() const { return shown_; }

  private:
    station::DayListsQuery query() const;
    void show(const station::DayLists& lists, int recentRow);
    // A read of the off-path reader reached the station's thread.
    void delivered(const station::DayListsRead& read);
    // The day again, off the line's path when the reader runs.
    void readAgain();

    const StationContext& ctx_;
    Screen screen_;
    station::DayLists shown_;
    // Counts this station's changes to the lists; a read carries the count it was asked at.
    quint64 generation_ = 0;
    bool readerFailed_ = false;
    QObject receiver_;  // the station's thread, where the reader's lists are shown
    std::unique_ptr<station::DayListsReader> reader_;
};
