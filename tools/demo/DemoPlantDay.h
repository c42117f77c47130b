#pragma once
// The rows of a demo plant: company, parameters, reference lists, lots, carcasses, weighings,
// chambers, label layouts, the traceability service's address and this workstation.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Database;
}

struct PlantDayOptions {
    QDate today;
    QString workstation;
    int historyDays = 0;
    int carcassesPerDay = 200;
    int carcassesToday = 0;  // 0: carcassesPerDay
    // When the demo is made: today's weighings and classifications lie before it. Not set:
    // now when today is the current date, else 10:00 of today.
    QDateTime now;
    // Where the traceability service answers (scheme://host:port); empty: the plant has no
    // traceability service, and its saves send nothing.
    QString traceServiceUrl;
};

void fillDemoPlant(db::Database& owner, const PlantDayOptions& options);
