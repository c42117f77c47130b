#pragma once
// Captures a command code typed by a keyboard-type reader: "x" starts it, every following
// key is collected, Enter ends it. None of these keys may reach the focused control.

#include <QString>

namespace station {

class CommandCapture final {
  public:
    enum class Result {
        PassOn,     // not ours: the control gets the key
        Swallowed,  // collected
        Execute,    // Enter ended a code: run takeCode()
    };

    // text is the key's text (empty for keys without one); enter is true for Enter/Return.
    Result key(const QString& text, bool enter);
    // The finished code, upper-cased; the buffer is empty afterwards.
    QString takeCode();
    const QString& buffer() const { return buffer_; }
    bool capturing() const { return buffer_.startsWith(QLatin1Char('X')); }
    void clear() { buffer_.clear(); }

  private:
    QString buffer_;
};

}  // namespace station
