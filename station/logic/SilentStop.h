#pragma once
// The stop of a classification rule that has already told the operator why: the save shows
// only this text after the rule's own message and rolls everything back.

#include "db/AppError.h"

class SilentStop final : public AppError {
  public:
    SilentStop() : AppError(QStringLiteral("Operation aborted")) {}
};
