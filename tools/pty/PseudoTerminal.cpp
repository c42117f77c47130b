#include "PseudoTerminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>
#include <QDeadlineTimer>

#include "devices/DeviceError.h"

namespace devices {

namespace {

QString systemError(const char* step) {
    return QStringLiteral("Pseudo-terminal: %1 falhou: %2")
        .arg(QLatin1String(step), QString::fromLocal8Bit(strerror(errno)));
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0)
        throw DeviceError(systemError("posix_openpt"));
    const auto fail = [this](const char* step) {
        const QString message = systemError(step);
        closeMaster();
        throw DeviceError(message);
    };
    if (grantpt(master_) != 0)
        fail("grantpt");
    if (unlockpt(master_) != 0)
        fail("unlockpt");
    const char* name = ptsname(master_);
    if (!name)
        fail("ptsname");
    slavePath_ = QString::fromLocal8Bit(name);

    // The terminal settings ioctls on the master reach the slave's side of the line.
    termios tio{};
    if (tcgetattr(master_, &tio) != 0)
        fail("tcgetattr");
    cfmakeraw(&tio);
    if (tcsetattr(master_, TCSANOW, &tio) != 0)
        fail("tcsetattr");
}

PseudoTerminal::~PseudoTerminal() {
    closeMaster();
}

void PseudoTerminal::closeMaster() {
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

qint64 PseudoTerminal::writeSome(QByteArrayView data) {
    if (master_ < 0)
        return -1;
    if (data.isEmpty())
        return 0;
    for (;;) {
        const ssize_t n = ::write(master_, data.data(), static_cast<size_t>(data.size()));
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
}

bool PseudoTerminal::writeAll(QByteArrayView data, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!data.isEmpty()) {
        const qint64 n = writeSome(data);
        if (n < 0)
            return false;
        data = data.sliced(n);
        if (data.isEmpty())
            break;
        if (deadline.hasExpired())
            return false;
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
    }
    return true;
}

QByteArray PseudoTerminal::read(int timeoutMs) {
    QByteArray out;
    if (master_ < 0)
        return out;
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN))
        return out;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0)
            break;
        out.append(chunk, n);
    }
    return out;
}

}  // namespace devices
