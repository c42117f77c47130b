#pragma once
// Bytes written as text in scripts and on command lines: \r, \n, \t, \0, \\ and
// \xHH stand for the bytes they name; anything else is taken as typed.

#include <QByteArray>
#include <QString>

namespace devices {

QByteArray unescapeBytes(const QString& text);

}  // namespace devices
