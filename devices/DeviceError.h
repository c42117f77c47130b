#pragma once
// A device that could not be set up (a pseudo-terminal, a port), with the text the operator or
// the person running the tests will read.

#include "db/AppError.h"

namespace devices {

class DeviceError : public AppError {
  public:
    using AppError::AppError;
};

}  // namespace devices
