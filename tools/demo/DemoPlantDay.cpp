#include "DemoPlantDay.h"

#include "db/Database.h"

void fillDemoPlant(db::Database& owner, const PlantDayOptions& options) {
    (void)owner;
    (void)options;
}
