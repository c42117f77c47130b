#pragma once
// A plant test with the data module already connected as the operator, company 1.

#include "TestPlant.h"
#include "session/GlobalLibrary.h"

class SessionPlantTest : public PlantTest {
  protected:
    void SetUp() override {
        PlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        data.connectFromHostText(plant().connectionText());
    }
    db::Database& c() { return data.DBXConnection; }

    TGlobal_Library data;
};
