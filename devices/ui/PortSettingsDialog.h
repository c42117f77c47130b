#pragma once
// The reader port's settings dialog ("&Configurar" at the station): port, baud rate, data
// bits, stop bits, parity and flow control.

#include <QDialog>

#include "devices/PortSettings.h"

class QComboBox;

class PortSettingsDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit PortSettingsDialog(const PortSettings& settings, QWidget* parent = nullptr);

    // The settings as the dialog shows them now.
    PortSettings settings() const;

  private:
    PortSettings initial_;  // what an unreadable entry falls back to
    QComboBox* port_;
    QComboBox* baudRate_;
    QComboBox* dataBits_;
    QComboBox* stopBits_;
    QComboBox* parity_;
    QComboBox* flowControl_;
};
