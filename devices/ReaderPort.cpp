#include "ReaderPort.h"

#include "PortNames.h"
#include "db/AppError.h"
#include "session/DailyLog.h"

QString dicaIndicadorLeitor(bool aberto) {
    return aberto ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado");
}

ReaderPort::ReaderPort(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &ReaderPort::readAvailable);
    connect(&port_, &QSerialPort::errorOccurred, this, &ReaderPort::onPortError);
    // The end of each packet empties the device's buffers: what the line brought after it (a
    // reader's echo, noise) is not kept for the next packet. Never while a packet is still
    // open: a purge there cuts a long line short, and the next badge would be spliced onto what
    // was left of it and dropped with it as one oversized line.
    assembler_.setPacketEnd([this] {
        if (port_.isOpen())
            port_.clear(QSerialPort::AllDirections);
    });
    // An oversized line vanishes from the station; the log keeps a trace of it.
    assembler_.setDropReport([this](qsizetype bytes) {
        try {
            DailyLog(logFolder_.isEmpty() ? defaultLogFolder() : logFolder_)
                .save(QStringLiteral("Leitor na porta %1: linha de %2 caracteres sem o final do "
                                     "pacote descartada (limite de %3 caracteres).")
                          .arg(settings_.name)
                          .arg(bytes)
                          .arg(PacketAssembler::kMaxPacket),
                      {});
        } catch (const AppError&) {
            // A log that cannot be written must not stop the reader.
        }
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
