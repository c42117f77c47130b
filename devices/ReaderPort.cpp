#include "ReaderPort.h"

#include "PortNames.h"

QString dicaIndicadorLeitor(bool aberto) {
    return aberto ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado");
}

ReaderPort::ReaderPort(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &ReaderPort::readAvailable);
    connect(&port_, &QSerialPort::errorOccurred, this, &ReaderPort::onPortError);
    // Every look for the end of a packet empties the device's buffers, as the plant's readers
    // have always worked: what the line brought after a check is not kept for the next packet.
    assembler_.setEndCheck([this] {
        if (port_.isOpen())
            port_.clear(QSerialPort::AllDirections);
    });
}

ReaderPort::~ReaderPort() {
    // Nobody listens any more; close without signals.
    const QSignalBlocker quiet(this);
    close();
}

bool ReaderPort::open() {
    close();
    ++generation_;
    error_.clear();
    failing_ = false;
    if (endStringOnOpen_)
        assembler_.setEndString(*endStringOnOpen_);
    assembler_.reset();

    port_.setPortName(devicePathForPort(settings_.name));
    port_.setBaudRate(settings_.baudRate);
    port_.setDataBits(settings_.dataBits);
    port_.setStopBits(settings_.stopBits);
    port_.setParity(settings_.parity);
    port_.setFlowControl(settings_.flowControl);

    // Errors while opening are answered by the return value, not by failed().
    opening_ = true;
    const bool opened = port_.open(QIODevice::ReadWrite);
    if (opened) {
        // A pseudo-terminal or an adapter without modem lines refuses these; the reader does
        // not need them, so a refusal is not a failure.
        port_.setDataTerminalReady(false);
        if (settings_.flowControl != QSerialPort::HardwareControl)
            port_.setRequestToSend(false);
        port_.clear(QSerialPort::AllDirections);
        port_.clearError();
    } else {
        error_ = QStringLiteral("Não foi possível abrir a porta %1 do leitor: %2")
                     .arg(settings_.name, port_.errorString());
    }
    opening_ = false;
    if (opened)
        emit openChanged(true);
    return opened;
}

void ReaderPort::close() {
    if (!port_.isOpen())
        return;
    port_.close();
    assembler_.reset();
    emit openChanged(false);
}

void ReaderPort::purge() {
    if (port_.isOpen())
        port_.clear(QSerialPort::AllDirections);
}

void ReaderPort::readAvailable() {
    const QByteArray bytes = port_.readAll();
    // Badge readers send ASCII; Latin-1 keeps every other byte as one character, so noise
    // reaches the station as noise and never as a decoding failure.
    for (const QByteArray& packet : assembler_.feed(bytes))
        emit packetReceived(QString::fromLatin1(packet));
}

void ReaderPort::onPortError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || opening_)
        return;
    const bool lineLost = error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
                          error == QSerialPort::DeviceNotFoundError ||
                          error == QSerialPort::PermissionError;
    const QString message =
        QStringLiteral("Falha na porta %1 do leitor: %2").arg(settings_.name, port_.errorString());
    if (!lineLost) {
        error_ = message;
        port_.clearError();
        emit failed(error_);
        return;
    }
    // A hung-up line keeps reporting until the port is closed; say it once. The close waits
    // for the event loop: QSerialPort is still inside its read when it reports.
    if (failing_)
        return;
    failing_ = true;
    error_ = message;
    emit failed(error_);
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_] {
            if (generation == generation_)
                close();
        },
        Qt::QueuedConnection);
}
