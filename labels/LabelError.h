#pragma once
// A label that could not be printed, with the text the operator reads. Port failures keep the
// inner causes too (innermost last), so a log can say which step broke even though the
// operator sees only the outer message.

#include <QString>
#include <QStringList>
#include <utility>

#include "db/AppError.h"

namespace labels {

class LabelError : public AppError {
  public:
    explicit LabelError(const QString& message, QStringList causes = {})
        : AppError(message), causes_(std::move(causes)) {}
    // The messages this one wraps, from the nearest to the system's own text.
    const QStringList& causes() const noexcept { return causes_; }

  private:
    QStringList causes_;
};

// A printer that could not be reached or did not take the job, as opposed to a layout or
// database fault: the station writes these to its log and tells how to print again.
class PrinterError : public LabelError {
  public:
    using LabelError::LabelError;
};

}  // namespace labels
