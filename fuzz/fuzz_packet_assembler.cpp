// The reader's byte stream through the packet assembler. Fields: start string, end string, the
// sizes of the reads (one byte each), then the stream itself (NULs included). With an end string
// the packets must not depend on how the stream was split into reads, and none may pass the
// assembler's limit.

#include "FuzzInput.h"
#include "devices/PacketAssembler.h"

namespace {

struct Run {
    QList<QByteArray> packets;
    qint64 dropped = 0;
    int ends = 0;
};

Run assemble(const QByteArray& start, const QByteArray& end, const QByteArray& stream,
             const QByteArray& readSizes) {
    PacketAssembler assembler;
    assembler.setStartString(start);
    assembler.setEndString(end);
    Run run;
    assembler.setPacketEnd([&run] { ++run.ends; });
    qsizetype at = 0;
    qsizetype read = 0;
    while (at < stream.size()) {
        qsizetype size = stream.size() - at;
        if (!readSizes.isEmpty())
            size = 1 + static_cast<unsigned char>(readSizes[read++ % readSizes.size()]) * 17;
        run.packets +=
            assembler.feed(QByteArrayView(stream).sliced(at, qMin(size, stream.size() - at)));
        at += size;
    }
    run.dropped = assembler.droppedBytes();
    FUZZ_CHECK(assembler.pendingSize() <=
               PacketAssembler::kMaxPacket + qMax(start.size(), end.size()));
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    const QByteArray start = in.bytes(0).left(8);
    const QByteArray end = in.bytes(1).left(8);
    const QByteArray stream = in.rest(3);
    // Streams past the limit make the drop paths reachable from small inputs.
    QByteArray longStream = stream;
    if (in.small(2) == 0xFF)
        longStream =
            stream.repeated(PacketAssembler::kMaxPacket / qMax<qsizetype>(stream.size(), 1) + 2);

    const Run whole = assemble(start, end, longStream, {});
    const Run split = assemble(start, end, longStream, in.bytes(2));
    for (const QByteArray& packet : split.packets)
        FUZZ_CHECK(packet.size() <= PacketAssembler::kMaxPacket);
    if (!end.isEmpty()) {
        FUZZ_CHECK(whole.packets == split.packets);
        FUZZ_CHECK(whole.ends == split.ends);
    }
    return 0;
}
