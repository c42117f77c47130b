/*
 * Accumulates bytes in one buffer across feed calls and cuts packets out of it. Each pass of the
 * loop discards up to the start string, looks for the end string and delivers what lies between,
 * so one read can complete several packets. state_ remembers whether the current packet is still
 * wanted or is being skipped as oversized.
 */
#include "PacketAssembler.h"

void PacketAssembler::setStartString(const QByteArray& start) {
    start_ = start;
}

void PacketAssembler::setEndString(const QByteArray& end) {
    end_ = end;
}

void PacketAssembler::reset() {
    // The strings, callbacks and dropped_ count survive; only the partial packet goes.
    buffer_.clear();
    state_ = State::AwaitingStart;
}

void PacketAssembler::keepTail(qsizetype length) {
    if (buffer_.size() > length)
        buffer_.remove(0, buffer_.size() - length);
}

void PacketAssembler::drop(qsizetype length) {
    dropped_ += length;
    if (onDrop_)
        onDrop_(length);
}

void PacketAssembler::ended() {
    if (packetEnd_)
        packetEnd_();
}

QList<QByteArray> PacketAssembler::feed(QByteArrayView bytes) {
    QList<QByteArray> packets;
    buffer_.append(bytes);
    for (;;) {
        if (state_ == State::AwaitingStart) {
            if (start_.isEmpty()) {
                state_ = State::Collecting;
            } else {
                const qsizetype at = buffer_.indexOf(start_);
                if (at < 0) {
                    // Only the part that may still become the start string is worth keeping.
                    keepTail(start_.size() - 1);
                    break;
                }
                // Noise ahead of the start string goes too and is not counted in dropped_.
                buffer_.remove(0, at + start_.size());
                state_ = State::Collecting;
            }
        }

        if (end_.isEmpty()) {
            if (state_ == State::Collecting && buffer_.size() > kMaxPacket)
                drop(buffer_.size());
            else if (state_ == State::Collecting && !buffer_.isEmpty())
                packets.append(buffer_);
            buffer_.clear();
            state_ = State::AwaitingStart;
            break;
        }

        if (endCheck_)
            endCheck_();
        const qsizetype at = buffer_.indexOf(end_);
        if (at < 0) {
            // The last bytes may be the first ones of the end string: they do not count
            // towards the limit, so a packet of exactly the limit is kept however it was split.
            const qsizetype keep = end_.size() - 1;
            // With a two-byte end string keep is 1: 4097 buffered bytes stay, while 4098 count as
            // 4097 and the packet is dropped.
            if (buffer_.size() - keep > kMaxPacket) {
                if (state_ == State::Collecting)
                    drop(buffer_.size() - keep);
                else
                    dropped_ += buffer_.size() - keep;
                keepTail(keep);
                state_ = State::SkippingToEnd;
            }
            break;
        }
        // The limit is checked again because a long packet can arrive together with its end string
        // in one read.
        if (state_ == State::Collecting && at <= kMaxPacket)
            packets.append(buffer_.left(at));
        else if (state_ == State::Collecting)
            drop(at);
        else
            dropped_ += at;
        buffer_.remove(0, at + end_.size());
        state_ = State::AwaitingStart;
        ended();
    }
    return packets;
}
