#include "CommandCapture.h"

namespace station {

CommandCapture::Result CommandCapture::key(const QString& text, bool enter) {
    if (enter)
        return buffer_.isEmpty() ? Result::PassOn : Result::Execute;
    // Kept upper-case so that "a code is being captured" is one test, whatever the reader's case.
    if (!capturing() && text.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) {
        buffer_ = QStringLiteral("X");
        return Result::Swallowed;
    }
    if (buffer_.isEmpty())
        return Result::PassOn;
    // Keys without text (Shift from a reader typing capitals) are swallowed too: nothing of a
    // code may reach the focused control.
    buffer_.append(text);
    return Result::Swallowed;
}

QString CommandCapture::takeCode() {
    QString code = buffer_.toUpper();
    buffer_.clear();
    return code;
}

}  // namespace station
