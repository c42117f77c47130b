/*
 * Builds the whole demo plant in one transaction. The options are checked before anything is
 * written; then come company, lists, chambers and layouts, the past days, and today last. The
 * commit is reached only when no step has thrown.
 */
#include "DemoPlantDay.h"

#include "DemoPlantParts.h"
#include "db/Database.h"
#include "db/DbError.h"

void fillDemoPlant(db::Database& owner, const PlantDayOptions& options) {
    // Badges carry a four-digit key, so a day holds at most 9999 carcasses.
    const int today =
        options.carcassesToday == 0 ? options.carcassesPerDay : options.carcassesToday;
    // Both counts are checked, as the per-day count also places today's keys: 0 per day is refused
    // even with 50 for today and no history.
    for (const int carcasses : {options.carcassesPerDay, today})
        if (carcasses < 1 || carcasses > 9999)
            throw db::DbError(QStringLiteral("Carcaças por dia deve estar entre 1 e 9999 (foi %1).")
                                  .arg(carcasses));
    if (!options.today.isValid() || options.historyDays < 0)
        throw db::DbError(
            QStringLiteral("Data ou dias de histórico inválidos para a demonstração."));
    db::Transaction transaction(owner);
    demo::fillCompany(owner, options.workstation);
    demo::fillReferenceLists(owner);
    demo::fillChambers(owner, options.today);
    demo::fillLabelLayouts(owner);
    if (!options.traceServiceUrl.isEmpty())
        demo::fillTraceability(owner, options.traceServiceUrl);
    demo::fillHistory(owner, options.today, options.historyDays, options.carcassesPerDay);
    QDateTime now = options.now;
    if (!now.isValid())
        now = options.today == QDate::currentDate() ? QDateTime::currentDateTime()
                                                    : QDateTime(options.today, QTime(10, 0));
    // Days and per-day count must match those given to fillHistory: after 10 days of 200, today's
    // records start at key 2001.
    demo::fillToday(owner, options.today, options.historyDays, options.carcassesPerDay, today, now);
    transaction.commit();
}
