#include "FilePrinterChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <thread>

#include "LabelError.h"
#include "Windows1252.h"

namespace labels {

namespace {

using namespace std::chrono_literals;

constexpr qsizetype kBufferSize = 16 * 1024;
// How often a FIFO without a reader is tried again while the open time-out runs.
constexpr auto kOpenRetry = 50ms;

QByteArray encoded(const QString& text, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? text.toUtf8() : toWindows1252(text);
}

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString seconds(int ms) {
    return QString::number((ms + 999) / 1000);
}

// A FIFO whose reader went away answers a write with SIGPIPE, which would end the host. The
// signal is held for this thread during the write and a pending one taken back, so the write
// fails with EPIPE like any other error; the process's own handling is left alone.
class PipeSignalHeld final {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t previous_{};
};

bool isFifo(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

FilePrinterChannel::FilePrinterChannel(QString porta, QString path, TextEncoding encoding,
                                       PrinterTimeouts timeouts)
    : porta_(std::move(porta)), path_(std::move(path)), encoding_(encoding), timeouts_(timeouts) {}

FilePrinterChannel::~FilePrinterChannel() {
    // Only reached open on a failure path, which has already been reported.
    if (fd_ >= 0)
        ::close(fd_);
}

void FilePrinterChannel::fail(const QString& reason) const {
    throw PrinterError(
        QStringLiteral("%1: %2 (impressora da porta %3)").arg(path_, reason, porta_));
}

void FilePrinterChannel::open() {
    const QByteArray path = path_.toLocal8Bit();
    // O_NONBLOCK: a device waiting for its line or a FIFO without a reader would otherwise
    // hold open() for ever. O_APPEND: a plain file keeps every job of the shift, to be read
    // back; devices and FIFOs have no end to append to and take the job as before.
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        fd_ = ::open(path.constData(), flags, 0666);
        if (fd_ >= 0)
            return;
        const int error = errno;
        // A FIFO refuses a non-blocking writer until its reader comes: wait for one, bounded.
        const bool waitForReader = error == ENXIO && isFifo(path);
        if (error != EINTR && !waitForReader)
            fail(systemText(error));
        if (waitForReader && clock.elapsed() >= timeouts_.openMs)
            fail(QStringLiteral("tempo esgotado ao abrir: nada recebeu a etiqueta em %1 s")
                     .arg(seconds(timeouts_.openMs)));
        std::this_thread::sleep_for(kOpenRetry);
    }
}

void FilePrinterChannel::write(const QString& text) {
    writeBytes(encoded(text, encoding_));
}

void FilePrinterChannel::writeBytes(const QByteArray& bytes) {
    if (fd_ < 0)
        fail(QStringLiteral("a porta não está aberta"));
    pending_ += bytes;
    if (pending_.size() >= kBufferSize)
        flush();
}

// Writes what is pending; each stretch without progress is bounded by the write time-out.
void FilePrinterChannel::flush() {
    const PipeSignalHeld held;
    qsizetype done = 0;
    while (done < pending_.size()) {
        const ssize_t n =
            ::write(fd_, pending_.constData() + done, static_cast<size_t>(pending_.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        const int error = n < 0 ? errno : EIO;
        if (error == EINTR)
            continue;
        if (error != EAGAIN && error != EWOULDBLOCK) {
            pending_.clear();
            fail(systemText(error));
        }
        pollfd p{fd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, timeouts_.writeMs);
        if (ready == 0 || (ready > 0 && !(p.revents & POLLOUT))) {
            pending_.clear();
            fail(ready == 0 ? QStringLiteral("tempo esgotado: a impressora não recebeu a "
                                             "etiqueta em %1 s")
                                  .arg(seconds(timeouts_.writeMs))
                            : QStringLiteral("a impressora fechou a porta"));
        }
    }
    pending_.clear();
}

void FilePrinterChannel::close() {
    if (fd_ < 0)
        return;
    // A full disk or a printer that went away shows up here for short texts.
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(systemText(errno));
}

}  // namespace labels
