#pragma once
// The reader port's line settings, and how the workstation row's reader columns change them.

#include <QSerialPort>
#include <QString>

#include "ParametrizacaoPeriferico.h"

struct PortSettings {
    // The station's reader starts here until the row or "PORT.INI" says otherwise.
    QString name = QStringLiteral("COM1");
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    bool operator==(const PortSettings&) const = default;
};

QSerialPort::Parity paridadeDaPorta(TParidadePeriferico paridade);
QSerialPort::FlowControl controleFluxoDaPorta(TControleFluxo controle);

// The rates the readers' set-up offers; any other stored value leaves the current rate.
bool isReaderBaudRate(int rate);
// 1 gives one stop bit, 1.5 one and a half; anything else, an empty column included, two.
QSerialPort::StopBits stopBitsFromRow(double bits);

// The reader-1 columns applied over the current settings: the port name, and the baud rate
// and data bits only when they are values a reader can have.
void aplicaColunasLeitor(PortSettings& settings, const TParametrizacaoPeriferico& parametro);
