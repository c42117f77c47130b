#pragma once
// What every harness reads its input with. An input is a list of fields separated by NUL bytes,
// so one file can carry a template and its values, a code and its settings, and seeds stay
// readable as text. A field the input does not have is empty.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

class Input {
  public:
    Input(const uint8_t* data, size_t size)
        : raw_(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
          fields_(raw_.split('\0')) {}

    qsizetype count() const { return fields_.size(); }
    QByteArray bytes(qsizetype i) const { return i < fields_.size() ? fields_[i] : QByteArray(); }
    // Field i and everything after it, NUL bytes included: for a last field that is a byte
    // stream of its own.
    QByteArray rest(qsizetype i) const {
        qsizetype at = 0;
        for (qsizetype k = 0; k < i && k < fields_.size(); ++k)
            at += fields_[k].size() + 1;
        return at < raw_.size() ? raw_.mid(at) : QByteArray();
    }
    QString text(qsizetype i) const { return QString::fromUtf8(bytes(i)); }
    // The field as a small number (its first byte), for choices and sizes.
    int small(qsizetype i) const {
        const QByteArray b = bytes(i);
        return b.isEmpty() ? 0 : static_cast<unsigned char>(b[0]);
    }

  private:
    QByteArray raw_;
    QList<QByteArray> fields_;
};

// A property the code under test promised and broke: a finding, reported as a crash so that
// libFuzzer keeps the input and the replay test fails.
[[noreturn]] inline void broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(condition)                               \
    do {                                                    \
        if (!(condition))                                   \
            ::fuzz::broken(#condition, __FILE__, __LINE__); \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
