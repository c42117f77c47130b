#pragma once
// classif-host's command line.

#include <QString>
#include <QStringList>
#include <optional>

struct HostOptions {
    QString libraryPath;
    QString connectionText;  // assembled from whichever form was given
    std::optional<double> setEmpresa;
    QString station = QStringLiteral("final");  // final | pesagem | none
    bool modal = false;
    QString demoDir;     // --demo-db
    QString demoServer;  // --demo-server (PostgreSQL); SQLite in demoDir otherwise
    QString ownerUser;   // --owner-user for the PostgreSQL demo
    QString settingsFile;
    QString scriptFile;
    QString readerPort = QStringLiteral("COM1");  // the port whose line the script's packets use
};

// Parses arguments (without the program name). Throws std::runtime_error with a usage hint.
// Passwords are taken from ZELTA_PASSWORD, never from the command line, which others can read.
HostOptions parseHostOptions(const QStringList& arguments, const QString& programDir);

QString hostUsage();
