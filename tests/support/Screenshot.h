#pragma once
// Saves a picture of a window for people to look at after the test run.

#include <QDir>
#include <QWidget>

inline void saveScreenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("CLASSIF_SCREENSHOT_DIR");
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return;
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
