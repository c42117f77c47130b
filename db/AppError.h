#pragma once
// Base of the system's own errors: each carries the text the operator (or the host) will read,
// so a command handler can catch one type and show its message.

#include <QString>
#include <stdexcept>

class AppError : public std::runtime_error {
  public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

  private:
    QString message_;
};
