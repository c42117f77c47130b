#pragma once
// A database or substitute failure, carrying the database's own message.

#include "AppError.h"

namespace db {

class DbError : public AppError {
  public:
    using AppError::AppError;
};

}  // namespace db
