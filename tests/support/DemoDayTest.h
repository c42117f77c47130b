#pragma once
// A test on the demo plant's day for one workstation, on both backends: the station tests,
// the label commands and the window start from the same plant.

#include <QDate>
#include <QString>

#include "TestPlant.h"
#include "tools/demo/DemoPlantDay.h"

class DemoDayTest : public PlantTest {
  protected:
    // False when the plant could not be had (the backend is skipped or its set-up failed).
    bool fillDemoDay(const QDate& day, const QString& workstation) {
        PlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return false;
        PlantDayOptions options;
        options.today = day;
        options.workstation = workstation;
        fillDemoPlant(plant().owner(), options);
        return true;
    }
};
