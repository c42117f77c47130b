#pragma once
// Cuts what a reader sends into packets framed by a start and an end string, however the bytes
// were split between reads. Packets come out without either string. Plain class: fed bytes, it
// needs no port.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <functional>

class PacketAssembler final {
  public:
    // A reader that never sends the end string (wrong setting, noise on the line) must not grow
    // the buffer without bound. Once a packet passes this many bytes it is dropped, and
    // everything up to the next end string with it, so the next clean packet comes out whole.
    static constexpr qsizetype kMaxPacket = 4096;

    // Empty start: a packet begins right after the previous one ended.
    void setStartString(const QByteArray& start);
    // Empty end: each read delivers what it brought after the start string.
    void setEndString(const QByteArray& end);
    const QByteArray& startString() const { return start_; }
    const QByteArray& endString() const { return end_; }

    // Called every time the assembler looks for the end of a packet (the reader port purges
    // the device's buffers there).
    void setEndCheck(std::function<void()> check) { endCheck_ = std::move(check); }

    // Takes the bytes just read; returns the packets they completed, in order.
    QList<QByteArray> feed(QByteArrayView bytes);
    // Forgets any partial packet (the port was closed or reopened).
    void reset();

    qsizetype pendingSize() const { return buffer_.size(); }
    // Bytes thrown away for being part of an oversized packet, since construction.
    qint64 droppedBytes() const { return dropped_; }

  private:
    enum class State { AwaitingStart, Collecting, SkippingToEnd };

    void keepTail(qsizetype length);

    QByteArray start_;
    QByteArray end_;
    std::function<void()> endCheck_;
    QByteArray buffer_;
    State state_ = State::AwaitingStart;
    qint64 dropped_ = 0;
};
