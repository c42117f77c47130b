#include "PacketAssembler.h"

void PacketAssembler::setStartString(const QByteArray& start) {
    start_ = start;
}

void PacketAssembler::setEndString(const QByteArray& end) {
    end_ = end;
}

void PacketAssembler::reset() {
    buffer_.clear();
    state_ = State::AwaitingStart;
}

void PacketAssembler::keepTail(qsizetype length) {
    if (buffer_.size() > length)
        buffer_.remove(0, buffer_.size() - length);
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
                buffer_.remove(0, at + start_.size());
                state_ = State::Collecting;
            }
        }

        if (end_.isEmpty()) {
            if (state_ == State::Collecting && buffer_.size() > kMaxPacket)
                dropped_ += buffer_.size();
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
            if (buffer_.size() > kMaxPacket) {
                // Keep what may be the first bytes of the end string, drop the rest.
                const qsizetype keep = end_.size() - 1;
                dropped_ += buffer_.size() - keep;
                keepTail(keep);
                state_ = State::SkippingToEnd;
            }
            break;
        }
        if (state_ == State::Collecting && at <= kMaxPacket)
            packets.append(buffer_.left(at));
        else
            dropped_ += at;
        buffer_.remove(0, at + end_.size());
        state_ = State::AwaitingStart;
    }
    return packets;
}
