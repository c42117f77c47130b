#pragma once
// Undoing "\uXXXX" escapes in a JSON text that is sent on as text (the slaughter schedule joins
// its rows' bodies by hand): each escape becomes the character it names, so an accented letter
// arrives as itself. A character beyond the Basic Multilingual Plane is the escape of its high
// surrogate followed by that of its low one, and the two become that one character. A "\u"
// that does not start such an escape, and a surrogate escape without its partner, stay as
// written: there is no character to put in their place.

#include <QString>

namespace trace {

QString ReplaceHexToString(const QString& texto);

}  // namespace trace
