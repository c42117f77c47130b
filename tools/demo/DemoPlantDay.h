#pragma once
// The rows of a demo plant: company, parameters, reference lists, lots, carcasses, weighings,
// chambers, label layouts and this workstation.

#include <QDate>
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
};

void fillDemoPlant(db::Database& owner, const PlantDayOptions& options);
