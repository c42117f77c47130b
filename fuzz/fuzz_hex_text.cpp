// Hexadecimal template values back to text. Field: the whole input as hex digits. Every four
// digits make at most one character, and the text stops at the first pair that is not hex.

#include "FuzzInput.h"
#include "labels/HexText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray hex(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = labels::HexParaTexto(hex);
    FUZZ_CHECK(text.size() <= hex.size() / 4);
    // Writing the text back as hex reads back the same text.
    QByteArray again;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        again += QByteArray::number(u & 0xFF, 16).rightJustified(2, '0');
        again += QByteArray::number(u >> 8, 16).rightJustified(2, '0');
    }
    FUZZ_CHECK(labels::HexParaTexto(again) == text);
    return 0;
}
