#include "ForegroundWindow.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

bool ForcaJanelaFrente(QWidget* window) {
    if (!window)
        return false;
    if (window->isMinimized())
        window->showNormal();
    if (window->isActiveWindow())
        return true;
    // The window system decides asynchronously; let it answer before reporting.
    window->raise();
    window->activateWindow();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return window->isActiveWindow();
}
