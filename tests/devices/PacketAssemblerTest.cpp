#include <gtest/gtest.h>
#include <QList>
#include <vector>

#include "devices/PacketAssembler.h"

namespace {

using Packets = QList<QByteArray>;

PacketAssembler framed(const QByteArray& start, const QByteArray& end) {
    PacketAssembler a;
    a.setStartString(start);
    a.setEndString(end);
    return a;
}

struct FramingCase {
    const char* what;
    QByteArray start;
    QByteArray end;
    QByteArray stream;
    Packets expected;
};

// Every case is also fed in two pieces cut at each position, and byte by byte: a reader's
// packet may reach the port in any number of reads.
TEST(PacketAssemblerTest, PacketsComeOutWithoutTheirFramingHoweverTheBytesAreSplit) {
    const FramingCase cases[] = {
        {"STX/ETX",
         "\x02",
         "\x03",
         "\x02"
         "0012250520241A\x03",
         {"0012250520241A"}},
        {"CR only, two in one read", "", "\r", "0012\r0013\r", {"0012", "0013"}},
        {"noise before and between starts", "<", ">", "xx<12>yy<34>z", {"12", "34"}},
        {"strings of several bytes", "[[", "]]\r\n", "[[A]]\r\n[[B]]\r\n", {"A", "B"}},
        {"end-string bytes inside a packet", "", "\r\n", "A\rB\nC\r\n", {"A\rB\nC"}},
        {"empty packet", "\x02", "\r", "\x02\r\x02X\r", {"", "X"}},
        {"no end string yet",
         "\x02",
         "\r",
         "\x02"
         "0012",
         {}},
        {"binary noise",
         "",
         "\r",
         QByteArray("\x00\xff\x80\r", 4),
         {QByteArray("\x00\xff\x80", 3)}},
        // Cut inside the end string, the first half of it once counted against the limit.
        {"a packet of exactly the limit before an end of two bytes",
         "",
         "\r\n",
         QByteArray(PacketAssembler::kMaxPacket, 'A') + "\r\n",
         {QByteArray(PacketAssembler::kMaxPacket, 'A')}},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(c.what);
        {
            PacketAssembler a = framed(c.start, c.end);
            EXPECT_EQ(a.feed(c.stream), c.expected);
        }
        for (qsizetype cut = 1; cut < c.stream.size(); ++cut) {
            PacketAssembler a = framed(c.start, c.end);
            Packets got = a.feed(QByteArrayView(c.stream).first(cut));
            got += a.feed(QByteArrayView(c.stream).sliced(cut));
            EXPECT_EQ(got, c.expected) << "cut at " << cut;
        }
        PacketAssembler a = framed(c.start, c.end);
        Packets got;
        for (const char byte : c.stream)
            got += a.feed(QByteArrayView(&byte, 1));
        EXPECT_EQ(got, c.expected) << "byte by byte";
    }
}

TEST(PacketAssemblerTest, WithoutAnEndStringEachReadIsAPacket) {
    PacketAssembler a = framed("#", "");
    EXPECT_EQ(a.feed("xx#0012"), Packets{"0012"});
    EXPECT_EQ(a.feed("noise"), Packets{});
    EXPECT_EQ(a.feed("#0013"), Packets{"0013"});
}

TEST(PacketAssemblerTest, TheEndIsLookedForOnEveryReadOfAnOpenPacket) {
    PacketAssembler a = framed("\x02", "\r");
    int checks = 0;
    a.setEndCheck([&checks] { ++checks; });
    a.feed("noise without a start");
    EXPECT_EQ(checks, 0);
    a.feed(
        "\x02"
        "00");
    a.feed("12");
    EXPECT_EQ(a.feed("\r"), Packets{"0012"});
    EXPECT_EQ(checks, 3);
}

TEST(PacketAssemblerTest, OversizedOrEndlessPacketsAreDroppedAndTheNextOneComesOutWhole) {
    const QByteArray huge(10000, '7');
    {
        SCOPED_TRACE("a packet that never ends");
        PacketAssembler a = framed("", "\r");
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(a.feed(huge).isEmpty());
        EXPECT_LE(a.pendingSize(), PacketAssembler::kMaxPacket);
        // The rest of the endless packet goes with it; the next one is whole.
        EXPECT_EQ(a.feed("tail\r0012\r"), Packets{"0012"});
        EXPECT_GT(a.droppedBytes(), 100000);
    }
    {
        SCOPED_TRACE("10,000 characters with an end");
        PacketAssembler a = framed("\x02", "\r");
        EXPECT_EQ(a.feed("\x02" + huge +
                         "\r\x02"
                         "0012\r"),
                  Packets{"0012"});
    }
    {
        SCOPED_TRACE("noise that never brings the start string");
        PacketAssembler a = framed("\x02", "\r");
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(a.feed(huge).isEmpty());
        EXPECT_EQ(a.pendingSize(), 0);
        EXPECT_EQ(a.feed("\x02"
                         "0012\r"),
                  Packets{"0012"});
    }
    {
        SCOPED_TRACE("exactly at the limit");
        PacketAssembler a = framed("", "\r");
        const QByteArray largest(PacketAssembler::kMaxPacket, 'A');
        EXPECT_EQ(a.feed(largest + "\r"), Packets{largest});
    }
}

// The reader port purges the line where a packet ends, never in the middle of one: a purge
// there cut a long junk line short, and the next badge was dropped with what was left of it.
// Each oversized line is told once, with its size, so its drop leaves a trace.
TEST(PacketAssemblerTest, PacketEndsAndDropsAreToldOnce) {
    PacketAssembler a = framed("", "\r");
    int ends = 0;
    std::vector<qsizetype> drops;
    a.setPacketEnd([&ends] { ++ends; });
    a.setDropReport([&drops](qsizetype bytes) { drops.push_back(bytes); });
    EXPECT_TRUE(a.feed(QByteArray(3000, 'x')).isEmpty());
    EXPECT_TRUE(a.feed(QByteArray(3000, 'x')).isEmpty());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(a.feed(QByteArray(3000, 'x') + "\r").isEmpty());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(a.feed("0012\r"), Packets{"0012"});
    EXPECT_EQ(a.feed(QByteArray(5000, 'y') + "\r0013\r"), Packets{"0013"});
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(drops, (std::vector<qsizetype>{6000, 5000}));
}

TEST(PacketAssemblerTest, ResetForgetsAPartialPacket) {
    PacketAssembler a = framed("\x02", "\r");
    a.feed(
        "\x02"
        "00");
    a.reset();
    EXPECT_EQ(a.feed("12\r\x02"
                     "0013\r"),
              Packets{"0013"});
}

}  // namespace
