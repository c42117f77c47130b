#pragma once
// A database or substitute failure, carrying the text the operator (or the host) will read.

#include <QString>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

  private:
    QString message_;
};

}  // namespace db
