#include "PortSettings.h"

#include <cmath>

#include <QtMath>
#include <algorithm>
#include <array>

QSerialPort::Parity paridadeDaPorta(TParidadePeriferico paridade) {
    switch (paridade) {
        case ppNenhum:
            return QSerialPort::NoParity;
        case ppPar:
            return QSerialPort::EvenParity;
        case ppImpar:
            return QSerialPort::OddParity;
        case ppMarca:
            return QSerialPort::MarkParity;
        case ppEspaco:
            return QSerialPort::SpaceParity;
    }
    return QSerialPort::NoParity;
}

QSerialPort::FlowControl controleFluxoDaPorta(TControleFluxo controle) {
    switch (controle) {
        case cfNenhum:
            return QSerialPort::NoFlowControl;
        case cfHardware:
            return QSerialPort::HardwareControl;
        case cfSoftware:
            return QSerialPort::SoftwareControl;
    }
    return QSerialPort::NoFlowControl;
}

bool isReaderBaudRate(int rate) {
    static constexpr std::array<int, 6> kRates{2400, 4800, 9600, 14400, 19200, 38400};
    return std::find(kRates.begin(), kRates.end(), rate) != kRates.end();
}

QSerialPort::StopBits stopBitsFromRow(double bits) {
    // Anything far from the real values (a typing slip, NaN) is two stop bits, like any other
    // value that is neither 1 nor 1.5; checked first, as rounding it to an int is undefined.
    if (!(std::abs(bits) < 100))
        return QSerialPort::TwoStop;
    // The column holds tenths at most (1, 1.5, 2); compare in tenths, not as floats.
    const int tenths = qRound(bits * 10);
    if (tenths == 10)
        return QSerialPort::OneStop;
    if (tenths == 15)
        return QSerialPort::OneAndHalfStop;
    return QSerialPort::TwoStop;
}

void aplicaColunasLeitor(PortSettings& settings, const TParametrizacaoPeriferico& parametro) {
    settings.name = parametro.PortaComunicacaoLeitor;
    if (isReaderBaudRate(parametro.BitsSegundosLeitor))
        settings.baudRate = parametro.BitsSegundosLeitor;
    if (parametro.BitsDadosLeitor >= 5 && parametro.BitsDadosLeitor <= 8)
        settings.dataBits = static_cast<QSerialPort::DataBits>(parametro.BitsDadosLeitor);
    settings.stopBits = stopBitsFromRow(parametro.BitsParadaLeitor);
    settings.parity = paridadeDaPorta(parametro.ParidadeLeitor);
    settings.flowControl = controleFluxoDaPorta(parametro.ControleFluxoLeitor);
}
