#pragma once
// Where the identification and the commands ask for the carcass in hand to be saved (F9, the
// automatic mode, code "9"). The station's save answers it; a host may put another in front.

class SaveRequest {
  public:
    virtual ~SaveRequest() = default;
    virtual void requestSave() = 0;
};
