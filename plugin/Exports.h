#pragma once
// The plug-in's entry points, called by the suite's host in this order: DBSyncXE once,
// SetEmpresa when the company changes, the station exports as often as needed, LibExit.
// All run on the host's user-interface thread. Like the suite's other plug-ins they do not
// catch errors: a failure reaches the host as a C++ exception derived from std::runtime_error,
// whose what() is the text to show.

#ifdef __cplusplus
extern "C" {
#endif

#define CLASSIF_EXPORT __attribute__((visibility("default")))

// Opens the main connection from "NAME=value" lines: SERVER NAME, USER NAME, PASSWORD,
// DEFAULT COMPANY. The first two arguments are reserved.
CLASSIF_EXPORT void DBSyncXE(void* reserved1, void* reserved2, const char* text);
CLASSIF_EXPORT void SetEmpresa(double empresa);
CLASSIF_EXPORT void Ex_F_ClassificacaoFinal(void* reserved, unsigned char modal);
CLASSIF_EXPORT void Ex_F_ClassificacaoFinalPesagem(void* reserved, unsigned char modal);
CLASSIF_EXPORT void LibExit(void);

#ifdef __cplusplus
}
#endif
