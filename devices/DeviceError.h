#pragma once
// A device that could not be set up (a pseudo-terminal, a port), with the text the operator or
// the person running the tests will read.

#include <QString>
#include <stdexcept>

namespace devices {

class DeviceError : public std::runtime_error {
  public:
    explicit DeviceError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

  private:
    QString message_;
};

}  // namespace devices
