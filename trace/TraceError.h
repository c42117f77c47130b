#pragma once
// Errors of the traceability integration, each with the text the log entry and, through the
// client's caller, the operator read.

#include "db/AppError.h"

namespace trace {

class TraceError : public AppError {
  public:
    using AppError::AppError;
};

// An operation whose resource row is missing or has no address: nothing can be sent, so the
// client lets this one reach its caller instead of logging and retrying it.
class RecursoNaoCadastrado : public TraceError {
  public:
    using TraceError::TraceError;
};

}  // namespace trace
