#include "Escapes.h"

namespace devices {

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
                bool ok = false;
                const int value = in.mid(i + 1, 2).toInt(&ok, 16);
                if (ok && i + 2 < in.size()) {
                    out += static_cast<char>(value);
                    i += 2;
                } else {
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
