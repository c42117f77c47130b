#include "PrinterStatusQuery.h"

#include <QElapsedTimer>
#include <QTcpSocket>

namespace labels {

std::optional<PrinterFaults> askPrinterStatus(QTcpSocket& socket, int boundMs) {
    QElapsedTimer clock;
    clock.start();
    const QByteArray request(kHostStatusRequest);
    if (socket.write(request) != request.size())
        return std::nullopt;
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(
                static_cast<int>(qMax<qint64>(1, boundMs - clock.elapsed()))))
            return std::nullopt;
    QByteArray answer;
    while (!hostStatusComplete(answer)) {
        const qint64 left = boundMs - clock.elapsed();
        if (left <= 0 || !socket.waitForReadyRead(static_cast<int>(left)))
            return std::nullopt;
        answer += socket.readAll();
    }
    return parseHostStatus(answer);
}

}  // namespace labels
