#include <gtest/gtest.h>

#include "devices/Escapes.h"

namespace {

TEST(EscapesTest, BytesNamedInText) {
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"\\x02A\\x41\\xfF", QByteArray("\x02"
                                        "AA\xff")},
        {"\\r\\n\\t\\\\", QByteArray("\r\n\t\\")},
        {"a\\0b", QByteArray("a\0b", 3)},
        // Found by fuzzing: a sign or a blank is no hex digit, so these stay as typed.
        {"\\x+2", QByteArray("\\x+2")},
        {"\\x 1", QByteArray("\\x 1")},
        {"\\x-f", QByteArray("\\x-f")},
        {"\\x1", QByteArray("\\x1")},
        {"\\xg0", QByteArray("\\xg0")},
        {"end\\", QByteArray("end\\")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(devices::unescapeBytes(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

}  // namespace
