#include "MessageBoxWarnings.h"

#include "forms/base/OperatorBox.h"

void MessageBoxWarnings::warn(const QString& text) {
    showOperatorBox(parent_, BoxKind::Warning, QString::fromUtf8(kCaptionAdvertencia), text);
}
