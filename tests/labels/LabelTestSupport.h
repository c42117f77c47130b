#pragma once
// Small helpers shared by the label tests.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "ScopedEnv.h"

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
