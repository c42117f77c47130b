#pragma once
// A database or substitute failure, carrying the text the operator reads. Failures of the
// engine itself become a DbError in one place, engineError(), which puts the ones operators
// meet (disk full, database read-only or missing, server unreachable) in one plain sentence
// and keeps the engine's own text for the log.

#include <QString>
#include <functional>
#include <utility>

#include "AppError.h"

class QSqlError;

namespace db {

class DbError : public AppError {
  public:
    using AppError::AppError;
    DbError(const QString& message, QString engineText)
        : AppError(message), engineText_(std::move(engineText)) {}
    // What the engine said, when it said something other than message().
    const QString& engineText() const noexcept { return engineText_; }

  private:
    QString engineText_;
};

enum class EngineFailure { Other, DiskFull, ReadOnlyOrMissing, ServerUnreachable };

// Which kind of failure the engine reported (SQLite codes, PostgreSQL SQLSTATEs, libpq texts).
EngineFailure classifyEngineError(const QSqlError& error);

// The operator's error for an engine failure: one sentence for each known kind, the engine's
// text otherwise, never empty. A replaced engine text goes to the engine log.
DbError engineError(const QSqlError& error);

// Where engine texts the operator does not see are kept (the session's daily log). The sink
// must not throw; an empty function drops them.
void setEngineErrorLog(std::function<void(const QString&)> sink);

}  // namespace db
