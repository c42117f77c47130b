#include "MessageBoxWarnings.h"

#include <QMessageBox>

void MessageBoxWarnings::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kCaptionAdvertencia), text,
                    QMessageBox::Ok, parent_);
    box.exec();
}
