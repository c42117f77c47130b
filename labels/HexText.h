#pragma once
// Template values that must survive any code page travel as hexadecimal digits of their
// UTF-16LE bytes; this turns them back into text.

#include <QByteArray>
#include <QString>

namespace labels {

// Each pair of hex digits (either case) is one byte, the bytes read as UTF-16LE code units.
// An odd final digit or byte is ignored; decoding stops at the first pair that is not
// hexadecimal and the rest is dropped.
QString HexParaTexto(const QByteArray& hex);

}  // namespace labels
