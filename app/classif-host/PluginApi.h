#pragma once
// The plug-in's five exports, bound by name from a library file, as the suite's host does.

#include <QLibrary>
#include <QString>

struct PluginApi {
    void (*DBSyncXE)(void*, void*, const char*) = nullptr;
    void (*SetEmpresa)(double) = nullptr;
    void (*Ex_F_ClassificacaoFinal)(void*, unsigned char) = nullptr;
    void (*Ex_F_ClassificacaoFinalPesagem)(void*, unsigned char) = nullptr;
    void (*LibExit)() = nullptr;
};

// Loads path and binds the exports; throws std::runtime_error naming what is missing.
PluginApi loadPlugin(QLibrary& library, const QString& path);
