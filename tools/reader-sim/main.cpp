// reader-sim: plays a serial badge reader. Each packet goes out framed by the start and end
// strings, optionally in pieces with pauses, so the station's packet assembler sees what a
// real reader on a slow line does.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSerialPort>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "devices/DeviceError.h"
#include "devices/Escapes.h"
#include "devices/PortNames.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

// Bounds each wait for the line to take data. On a pseudo-terminal that nobody reads, the slave's
// buffer fills up and the write then fails after this time instead of hanging the run.
constexpr int kWriteTimeoutMs = 5000;

// Zero and negative pauses return at once, so --delay 0 sends packets back to back.
void waitMs(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// What send() writes to, so that framing and splitting work the same on a pseudo-terminal and on a
// serial device.
class Sink {
  public:
    // Virtual because main() owns the sink through std::unique_ptr<Sink> and deletes the derived
    // object through this base.
    virtual ~Sink() = default;
    // True only when all the bytes were taken; main() ends with exit code 1 on the first false.
    virtual bool write(const QByteArray& bytes) = 0;
};

class PtySink final : public Sink {
  public:
    bool write(const QByteArray& bytes) override { return pty.writeAll(bytes, kWriteTimeoutMs); }
    // Public because main() prints its slavePath() before handing the sink over as a plain Sink.
    // Its constructor may throw DeviceError, which main() catches.
    devices::PseudoTerminal pty;
};

class SerialSink final : public Sink {
  public:
    // Fills error only when it returns false. The baud rate set before open() is applied as the
    // port opens.
    bool open(const QString& name, int baud, QString& error) {
        port_.setPortName(devicePathForPort(name));
        port_.setBaudRate(baud);
        if (port_.open(QIODevice::ReadWrite))
            return true;
        error = port_.errorString();
        return false;
    }
    bool write(const QByteArray& bytes) override {
        if (port_.write(bytes) != bytes.size())
            return false;
        // QSerialPort only buffers in write(), and no event loop runs here, so the waiting is what
        // pushes the bytes out. It also makes the pauses between pieces real, since a piece has
        // left the buffer before the next sleep. The timeout counts anew on each round, so a slow
        // line that keeps moving does not fail.
        while (port_.bytesToWrite() > 0)
            if (!port_.waitForBytesWritten(kWriteTimeoutMs))
                return false;
        return true;
    }

  private:
    QSerialPort port_;
};

// How a packet is wrapped and cut. The strings are already unescaped, so chunk counts the bytes
// that go out, not the characters typed.
struct Framing {
    QByteArray start;
    QByteArray end;
    int chunk = 0;
    int chunkPauseMs = 0;
};

// Cuts the framed bytes, not the bare packet, so the start and end strings can be split as well.
// With no start string, packet "12345", end CR and chunk 4, the pieces are "1234" and "5\r". Stops
// at the first piece the sink refuses.
bool send(Sink& sink, const QByteArray& packet, const Framing& f) {
    const QByteArray framed = f.start + packet + f.end;
    if (f.chunk <= 0)
        return sink.write(framed);
    // The test above leaves chunk at 1 or more here; with 0 the loop would never advance.
    for (qsizetype at = 0; at < framed.size(); at += f.chunk) {
        if (at > 0)
            waitMs(f.chunkPauseMs);
        // mid() stops at the end of the data, so the last piece may be shorter than chunk.
        if (!sink.write(framed.mid(at, f.chunk)))
            return false;
    }
    return true;
}

// No value means the input has ended. An empty line is still a value, so as a packet it goes out
// as just the start and end strings. A CR left by CRLF input is dropped so that it does not become
// part of the packet.
std::optional<QString> readLine() {
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

}  // namespace

// Exits with 2 when neither a device nor --pty is given, with 1 when the line cannot be opened or
// stops taking data, and otherwise with 0 once everything is sent.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("reader-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a serial badge reader: writes each PACKET framed by the start and end strings.\n"
        "DEVICE is a serial port name (COM1, mapped like the station maps it) or a device path\n"
        "(/dev/ttyUSB0, one end of a linked pseudo-terminal pair). With --pty the simulator\n"
        "makes its own pseudo-terminal, prints the path to open on the first line of its\n"
        "output, waits for a line on its input before sending PACKETs and keeps the line until\n"
        "its input ends. Without PACKETs, each input line is one packet, sent as it comes.\n"
        "Strings and packets take the escapes \\r \\n \\t \\0 \\\\ \\xHH."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DEVICE"),
                                 QStringLiteral("serial device (omit with --pty)"));
    parser.addPositionalArgument(QStringLiteral("PACKET"), QStringLiteral("packets to send"),
                                 QStringLiteral("[PACKET...]"));
    const QCommandLineOption ptyOption(QStringLiteral("pty"),
                                       QStringLiteral("create a pseudo-terminal and write to it"));
    const QCommandLineOption startOption(QStringLiteral("start"),
                                         QStringLiteral("start string (default: none)"),
                                         QStringLiteral("text"), QString());
    const QCommandLineOption endOption(QStringLiteral("end"),
                                       QStringLiteral("end string (default: \\r)"),
                                       QStringLiteral("text"), QStringLiteral("\\r"));
    const QCommandLineOption delayOption(QStringLiteral("delay"),
                                         QStringLiteral("pause between packets (default 100)"),
                                         QStringLiteral("ms"), QStringLiteral("100"));
    const QCommandLineOption chunkOption(
        QStringLiteral("chunk"), QStringLiteral("send each framed packet in pieces of n bytes"),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption chunkPauseOption(QStringLiteral("chunk-pause"),
                                              QStringLiteral("pause between pieces (default 30)"),
                                              QStringLiteral("ms"), QStringLiteral("30"));
    const QCommandLineOption repeatOption(QStringLiteral("repeat"),
                                          QStringLiteral("send the PACKETs n times (default 1)"),
                                          QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption baudOption(QStringLiteral("baud"),
                                        QStringLiteral("baud rate of DEVICE (default 9600)"),
                                        QStringLiteral("rate"), QStringLiteral("9600"));
    parser.addOptions({ptyOption, startOption, endOption, delayOption, chunkOption,
                       chunkPauseOption, repeatOption, baudOption});
    // process() ends the program itself on --help or an unknown option.
    parser.process(app);

    QStringList args = parser.positionalArguments();
    const bool usePty = parser.isSet(ptyOption);
    if (!usePty && args.isEmpty()) {
        std::fprintf(stderr, "reader-sim: name a DEVICE or use --pty (see --help)\n");
        return 2;
    }
    // Taking the device out leaves only packets in args: "COM1 A B" leaves A and B, while "--pty A
    // B" keeps both as packets.
    const QString device = usePty ? QString() : args.takeFirst();

    Framing framing;
    framing.start = devices::unescapeBytes(parser.value(startOption));
    framing.end = devices::unescapeBytes(parser.value(endOption));
    // toInt() gives 0 for text that is not a number, which here means unsplit packets and, for the
    // pauses, none.
    framing.chunk = parser.value(chunkOption).toInt();
    framing.chunkPauseMs = parser.value(chunkPauseOption).toInt();
    const int delayMs = parser.value(delayOption).toInt();
    // Zero, negative and non-numeric values all become one round.
    const int repeat = qMax(1, parser.value(repeatOption).toInt());

    std::unique_ptr<Sink> sink;
    try {
        if (usePty) {
            auto pty = std::make_unique<PtySink>();
            std::printf("%s\n", pty->pty.slavePath().toLocal8Bit().constData());
            // Output to a pipe is fully buffered. Without the flush, a parent process would wait
            // for the path while this one waits for its input, and neither would go on.
            std::fflush(stdout);
            sink = std::move(pty);
        } else {
            auto serial = std::make_unique<SerialSink>();
            QString error;
            if (!serial->open(device, parser.value(baudOption).toInt(), error)) {
                std::fprintf(stderr, "reader-sim: %s: %s\n", device.toLocal8Bit().constData(),
                             error.toLocal8Bit().constData());
                return 1;
            }
            sink = std::move(serial);
        }
    } catch (const devices::DeviceError& e) {
        std::fprintf(stderr, "reader-sim: %s\n", e.what());
        return 1;
    }

    // Unescapes each packet as it is sent, so typed lines and command-line packets take the same
    // escapes.
    const auto sendOne = [&](const QString& packet) {
        if (send(*sink, devices::unescapeBytes(packet), framing))
            return true;
        std::fprintf(stderr, "reader-sim: the line stopped taking data\n");
        return false;
    };

    // With --pty too, the first input line is already a packet here, so the path has to be opened
    // before that line is written. --repeat plays no part in this branch.
    if (args.isEmpty()) {
        while (const std::optional<QString> line = readLine()) {
            if (!sendOne(*line))
                return 1;
            waitMs(delayMs);
        }
        return 0;
    }

    // With a pseudo-terminal the station must have the line open before anything is sent:
    // opening purges the buffers.
    if (usePty && !readLine())
        return 0;
    // Repeats the whole list, not each packet: A B with --repeat 2 goes out as A B A B, with the
    // delay after every packet, the last included.
    for (int round = 0; round < repeat; ++round) {
        for (const QString& packet : args) {
            if (!sendOne(packet))
                return 1;
            waitMs(delayMs);
        }
    }
    // Closing the master hangs the line up and may drop what the reader has not read yet.
    if (usePty)
        while (readLine()) {
        }
    return 0;
}
