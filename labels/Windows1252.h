#pragma once
// The workstations' 8-bit code page (Windows-1252, the Western European ANSI page of the
// plant's PCs). Field layouts reach line printers in it; characters it lacks become "?" as
// Windows' own conversion does.

#include <QByteArray>
#include <QString>

namespace labels {

QByteArray toWindows1252(const QString& text);

}  // namespace labels
