#pragma once
// A failure outside the database (files, settings), carrying the text the operator reads.

#include <QString>
#include <stdexcept>

class SessionError : public std::runtime_error {
  public:
    explicit SessionError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

  private:
    QString message_;
};
