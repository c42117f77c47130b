#pragma once
// The station's save as the identification and the commands reach it: one CarcassSave per
// request, never one inside another, and a database that fails on the way reported.

#include "station/SaveParts.h"
#include "station/SaveRequest.h"

class StationSaver final : public SaveRequest {
  public:
    explicit StationSaver(const SaveParts& parts) : parts_(parts) {}

    void requestSave() override { save(); }
    SaveResult save();
    bool saving() const { return saving_; }

  private:
    SaveParts parts_;
    bool saving_ = false;
};
