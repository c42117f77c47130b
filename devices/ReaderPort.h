#pragma once
// The badge reader's serial port: a QSerialPort with its packet assembler. Emits one signal per
// complete packet and one when the port opens or closes (the station's reader indicator), and
// reports a failing line (a pulled adapter, a read error) once, closing the port.

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <optional>

#include "PacketAssembler.h"
#include "PortSettings.h"

// The reader indicator's hint for a port that is open or closed.
QString dicaIndicadorLeitor(bool aberto);

class ReaderPort final : public QObject {
    Q_OBJECT
  public:
    explicit ReaderPort(QObject* parent = nullptr);
    ~ReaderPort() override;
    ReaderPort(const ReaderPort&) = delete;
    ReaderPort& operator=(const ReaderPort&) = delete;

    const PortSettings& settings() const { return settings_; }
    // Takes effect the next time the port opens.
    void setSettings(const PortSettings& settings) { settings_ = settings; }

    PacketAssembler& assembler() { return assembler_; }
    const PacketAssembler& assembler() const { return assembler_; }
    // The end string put on the assembler each time the port opens, replacing whatever was
    // configured: the final-classification station's readers always end at CR (the default);
    // the weighing station's at CR LF. std::nullopt keeps the configured string.
    void setEndStringOnOpen(std::optional<QByteArray> end) { endStringOnOpen_ = std::move(end); }

    // Opens the device the settings' port name maps to, read-write, with the modem lines low,
    // and purges its buffers. False, with errorString(), when the device cannot be opened.
    bool open();
    void close();
    bool isOpen() const { return port_.isOpen(); }
    // Discards what the device holds in both directions.
    void purge();
    QString errorString() const { return error_; }
    // Where dropped lines are logged (the daily log's folder unless replaced; tests do).
    void setLogFolder(const QString& folder) { logFolder_ = folder; }

  signals:
    void packetReceived(const QString& packet);
    void openChanged(bool open);
    void failed(const QString& message);

  private:
    void readAvailable();
    void onPortError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    PacketAssembler assembler_;
    PortSettings settings_;
    std::optional<QByteArray> endStringOnOpen_ = QByteArray("\r");
    QString error_;
    QString logFolder_;
    bool opening_ = false;
    bool failing_ = false;
    quint64 generation_ = 0;  // which opening a deferred close belongs to
};
