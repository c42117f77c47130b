#pragma once
// How a save stops once the operator has been or will be told why.

#include "db/AppError.h"

// The stop of a classification rule that has already told the operator why: the save shows
// only this text after the rule's own message and rolls everything back.
class SilentStop final : public AppError {
  public:
    SilentStop() : AppError(QStringLiteral("Operation aborted")) {}
};

// The database refused the record itself: the whole save is rolled back and the database's
// message shown in the form that closes by itself.
class RecordRefused final : public AppError {
  public:
    explicit RecordRefused(const QString& message) : AppError(message) {}
};
