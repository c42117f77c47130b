/*
 * Hands a device warning to the operator box under a fixed caption.
 */
#include "MessageBoxWarnings.h"

#include "forms/ui/OperatorBox.h"

void MessageBoxWarnings::warn(const QString& text) {
    showOperatorBox(parent_, BoxKind::Warning, QString::fromUtf8(kCaptionAdvertencia), text);
}
