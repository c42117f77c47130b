#include "station/StationRefresh.h"

#include "db/AppError.h"
#include "station/RecentListCursor.h"
#include "station/StationContext.h"

StationRefresh::StationRefresh(const StationContext& context, const Screen& screen)
    : ctx_(context), screen_(screen) {}

StationRefresh::~StationRefresh() = default;

station::DayListsQuery StationRefresh::query() const {
    return {ctx_.empresa, ctx_.dia(), ctx_.terminalDif, ctx_.listasPorLote};
}

void StationRefresh::show(const station::DayLists& lists, int recentRow) {
    shown_ = lists;
    screen_.controls.setVisible(StationControl::ListPanel, lists.porLote);
    screen_.lists.showLotLists(lists.lotes.classificados, lists.lotes.aClassificar);
    screen_.controls.setText(
        StationControl::LastSequence,
        lists.ultimaSequencia ? QString::number(*lists.ultimaSequencia) : QString());
    screen_.lists.showRecent(shown_.recentes, shown_.recentes.isEmpty() ? -1 : recentRow);
}

void StationRefresh::refreshLists() {
    // Read here and now: whatever the reader has under way began before it.
    ++generation_;
    show(station::readDayLists(ctx_.db, query()), 0);
}

const QList<RecentCarcass>& StationRefresh::reloadRecent() {
    ++generation_;
    shown_.recentes = station::recentCarcasses(ctx_.db, ctx_.empresa, ctx_.dia(), ctx_.terminalDif);
    screen_.lists.showRecent(shown_.recentes, shown_.recentes.isEmpty() ? -1 : 0);
    return shown_.recentes;
}

void StationRefresh::afterSave(const station::StoredRecord& stored) {
    ++generation_;
    station::DayLists lists = shown_;
    station::applyStored(lists, stored);
    show(lists, 0);
    readAgain();
}

void StationRefresh::readAgain() {
    if (reader_) {
        reader_->read(query(), generation_);
        return;
    }
    const int row = screen_.lists.recentRow();
    const int lembrada =
        row >= 0 && row < shown_.recentes.size() ? shown_.recentes.at(row).sequencia : 0;
    station::DayLists lists = station::readDayLists(ctx_.db, query());
    const int keep = station::rowAfterRefresh(lists.recentes, lembrada);
    ++generation_;
    show(lists, keep);
}

void StationRefresh::delivered(const station::DayListsRead& read) {
    if (!read.lists) {
        // Quietly: the reader opens its connection again on the next read, and a message every
        // five seconds would bury the operator.
        readerFailed_ = true;
        screen_.frame.showStatus(StationStatus::Database, false,
                                 QStringLiteral("Banco: sem conexão (listas)"));
        return;
    }
    if (readerFailed_) {
        readerFailed_ = false;
        screen_.frame.showStatus(StationStatus::Database, true, QStringLiteral("Banco: conectado"));
    }
    // Begun before a change this station made since: older than what is shown.
    if (read.generation != generation_)
        return;
    const int row = screen_.lists.recentRow();
    const int lembrada =
        row >= 0 && row < shown_.recentes.size() ? shown_.recentes.at(row).sequencia : 0;
    show(*read.lists, station::rowAfterRefresh(read.lists->recentes, lembrada));
}

void StationRefresh::startReading() {
    reader_ = std::make_unique<station::DayListsReader>(
        ctx_.db, &receiver_, [this](const station::DayListsRead& read) { delivered(read); });
}

void StationRefresh::stopReading() {
    reader_.reset();
}

bool StationRefresh::reading() const {
    return reader_ && reader_->busy();
}

void StationRefresh::tick(StationTimer timer) {
    switch (timer) {
        case StationTimer::ListRefresh:
            try {
                readAgain();
            } catch (const AppError&) {
                // A refresh that fails (a dropped connection) is retried on the next tick; a
                // message every five seconds would bury the operator.
            }
            break;
        case StationTimer::Foreground:
            if (!screen_.prompts.modalDialogShowing())
                screen_.frame.bringToFront();
            break;
        case StationTimer::AutoClose:
            screen_.prompts.closeFormMessage();
            screen_.timers.stopTimer(StationTimer::AutoClose);
            break;
        case StationTimer::BadgeGuard:
            if (screen_.controls.isChecked(StationControl::ManualBox) ||
                ctx_.periferico.TipoLeitor == QLatin1String("S"))
                break;
            if (!ctx_.confirmaGenero())
                screen_.controls.setText(StationControl::BadgeField, QString());
            screen_.timers.stopTimer(StationTimer::BadgeGuard);
            break;
    }
}
