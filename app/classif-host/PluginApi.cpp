/*
 * Loads the plug-in and fills a PluginApi with its entry points, stopping at the first one
 * missing, so a returned table has no null pointer.
 */
#include "PluginApi.h"

#include <stdexcept>

namespace {

template <typename Fn>
void bind(QLibrary& library, Fn& target, const char* name) {
    // resolve() knows nothing of signatures: the types declared in PluginApi must match the
    // plug-in's functions, since the cast hides a mismatch.
    target = reinterpret_cast<Fn>(library.resolve(name));
    if (!target)
        throw std::runtime_error(QStringLiteral("%1 não exporta %2.")
                                     .arg(library.fileName(), QLatin1String(name))
                                     .toStdString());
}

}  // namespace

PluginApi loadPlugin(QLibrary& library, const QString& path) {
    library.setFileName(path);
    if (!library.load())
        throw std::runtime_error(library.errorString().toStdString());
    PluginApi api;
    bind(library, api.DBSyncXE, "DBSyncXE");
    bind(library, api.SetEmpresa, "SetEmpresa");
    bind(library, api.Ex_F_ClassificacaoFinal, "Ex_F_ClassificacaoFinal");
    bind(library, api.Ex_F_ClassificacaoFinalPesagem, "Ex_F_ClassificacaoFinalPesagem");
    bind(library, api.LibExit, "LibExit");
    return api;
}
