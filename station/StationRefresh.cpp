#include "station/StationRefresh.h"

#include "db/AppError.h"
#include "station/RecentListCursor.h"
#include "station/StationContext.h"

void StationRefresh::refreshLists() {
    const bool lotes = ctx_.listasPorLote;
    screen_.controls.setVisible(StationControl::ListPanel, lotes);
    if (lotes) {
        const station::LotCounts contagens = station::lotCounts(ctx_.db, ctx_.empresa, ctx_.dia());
        screen_.lists.showLotLists(contagens.classificados, contagens.aClassificar);
    } else
        screen_.lists.showLotLists({}, {});
    const auto ultima =
        station::lastClassifiedSequence(ctx_.db, ctx_.empresa, ctx_.dia(), ctx_.terminalDif);
    screen_.controls.setText(StationControl::LastSequence,
                             ultima ? QString::number(*ultima) : QString());
    reloadRecent();
}

const QList<RecentCarcass>& StationRefresh::reloadRecent() {
    recentes_ = station::recentCarcasses(ctx_.db, ctx_.empresa, ctx_.dia(), ctx_.terminalDif);
    screen_.lists.showRecent(recentes_, recentes_.isEmpty() ? -1 : 0);
    return recentes_;
}

void StationRefresh::refreshRecent() {
    const int row = screen_.lists.recentRow();
    const int lembrada = row >= 0 && row < recentes_.size() ? recentes_.at(row).sequencia : 0;
    recentes_ = station::recentCarcasses(ctx_.db, ctx_.empresa, ctx_.dia(), ctx_.terminalDif);
    screen_.lists.showRecent(
        recentes_, recentes_.isEmpty() ? -1 : station::rowAfterRefresh(recentes_, lembrada));
}

void StationRefresh::tick(StationTimer timer) {
    switch (timer) {
        case StationTimer::ListRefresh:
            try {
                refreshRecent();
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
