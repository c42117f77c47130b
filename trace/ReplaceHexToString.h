#pragma once
// Undoing "\uXXXX" escapes in a JSON text that is sent on as text (the slaughter schedule joins
// its rows' bodies by hand): each escape becomes the character of its last two hex digits, the
// first two dropped, so an accented Latin letter arrives as itself.

#include <QString>

namespace trace {

QString ReplaceHexToString(const QString& texto);

}  // namespace trace
