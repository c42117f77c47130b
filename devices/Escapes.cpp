/*
 * Turns text with backslash escapes into raw bytes in a single pass, one Latin-1 byte per plain
 * character. Malformed escapes raise no error.
 */
#include "Escapes.h"

namespace devices {

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c <= '9')
        return c - '0';
    // Setting bit 0x20 turns capitals into small letters: 'B' becomes 'b', giving 11. Valid only
    // for characters isHexDigit accepts.
    return (c | 0x20) - 'a' + 10;
}

}  // namespace

QByteArray unescapeBytes(const QString& text) {
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\' || i + 1 == in.size()) {
            out += in[i];
            continue;
        }
        const char c = in[++i];
        switch (c) {
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '0':
                out += '\0';
                break;
            case 'x': {
                // Exactly two hex digits: a number parser would also take a sign or a blank.
                if (i + 2 < in.size() && isHexDigit(in[i + 1]) && isHexDigit(in[i + 2])) {
                    // For \x1B this is 1 * 16 + 11 = 27.
                    out += static_cast<char>(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
                    i += 2;
                } else {
                    // Only these two characters are written; what follows goes through the loop as
                    // usual, so \xG1 comes out unchanged.
                    out += "\\x";
                }
                break;
            }
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace devices
