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
    // Bytes that may be the first ones of the end string do not count, so a packet of exactly
    // this size comes out however its bytes were split.
    static constexpr qsizetype kMaxPacket = 4096;

    // Empty start: a packet begins right after the previous one ended.
    void setStartString(const QByteArray& start);
    // Empty end: each read delivers what it brought after the start string.
    void setEndString(const QByteArray& end);
    const QByteArray& startString() const { return start_; }
    const QByteArray& endString() const { return end_; }

    // Called every time the assembler looks for the end of a packet.
    void setEndCheck(std::function<void()> check) { endCheck_ = std::move(check); }
    // Called each time an end string closes a packet, kept or dropped (the reader port purges
    // the device's buffers there: never in the middle of a line, which would splice the next
    // badge onto what was left of it).
    void setPacketEnd(std::function<void()> ended) { packetEnd_ = std::move(ended); }
    // Told the size of every oversized packet when it is dropped, so the drop leaves a trace
    // (once per packet: the rest of it, skipped up to its end, is not told again).
    void setDropReport(std::function<void(qsizetype bytes)> report) { onDrop_ = std::move(report); }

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
    void drop(qsizetype length);
    void ended();

    QByteArray start_;
    QByteArray end_;
    std::function<void()> endCheck_;
    std::function<void()> packetEnd_;
    std::function<void(qsizetype)> onDrop_;
    QByteArray buffer_;
    State state_ = State::AwaitingStart;
    qint64 dropped_ = 0;
};
