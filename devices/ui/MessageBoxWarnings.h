#pragma once
// Device warnings as the operator sees them: a modal warning box, caption ".:: Advertência ::.",
// OK only.

#include <QPointer>
#include <QWidget>

#include "devices/DeviceWarnings.h"

class MessageBoxWarnings final : public DeviceWarnings {
  public:
    explicit MessageBoxWarnings(QWidget* parent = nullptr) : parent_(parent) {}
    void warn(const QString& text) override;

  private:
    QPointer<QWidget> parent_;
};
