#pragma once
// The library's data module: the main connection every statement of the system uses, the
// session set-up that runs on each connect, the company switch and the daily log.

#include <QString>

#include "db/Database.h"

class TGlobal_Library final {
  public:
    // connectionPrefix names a second session apart from the suite's own in the same process
    // (the driver's connection names are per process).
    explicit TGlobal_Library(const QString& connectionPrefix = QString());
    ~TGlobal_Library();
    TGlobal_Library(const TGlobal_Library&) = delete;
    TGlobal_Library& operator=(const TGlobal_Library&) = delete;

    // Configures DBXConnection from the host's connection text and opens it.
    void connectFromHostText(const QString& text);

    // BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;
    void SetEmpresa(double empresa);

    void SaveLog(const QString& msg, const QString& nome) const;

    // Day log of the engine texts behind the plain sentences operators read.
    static constexpr const char* kEngineLogName = "BancoDados_";

    db::Database DBXConnection;
    // Kept for background work; nothing in this system opens it.
    db::Database SQLconectionThreads;

  private:
    static void runSessionStatements(db::Database& connection);
};

// The process's data module, from library load to LibExit; null outside that time.
extern TGlobal_Library* Global_Library;
