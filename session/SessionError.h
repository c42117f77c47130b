#pragma once
// A failure outside the database (files, settings, refused values), with the operator's text.

#include "db/AppError.h"

class SessionError : public AppError {
  public:
    using AppError::AppError;
};
