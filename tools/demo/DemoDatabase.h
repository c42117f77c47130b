#pragma once
// (Re)creates a demo plant database with its installation settings and a connection file.

#include <QString>

struct DemoOptions {
    QString folder;          // settings, connection file, and the SQLite files
    QString postgresServer;  // empty: SQLite in folder; else postgresql://... (recreated)
    QString ownerUser;       // PostgreSQL owner login; password from ZELTA_OWNER_PASSWORD
    int historyDays = 0;     // past days of slaughter before today (benchmarks)
    int carcassesPerDay = 200;
    int carcassesToday = 0;  // today's slaughter when not carcassesPerDay (save benchmarks)
    // The traceability service the saves report to; empty: none (see PlantDayOptions).
    QString traceServiceUrl;
};

// Where scripts/run.sh starts trace-sim beside the demo station.
inline constexpr const char* kDemoTraceServiceUrl = "http://127.0.0.1:18080";

struct DemoResult {
    QString connectionText;  // the host text for the demo operator (holds the password)
    QString summary;         // one line for people
};

// The operator login and role password come from ZELTA_PASSWORD / ZELTA_ROLE_PASSWORD when
// set, else fresh random ones; they are written only to files readable by the owner alone
// (folder/zelta.ini and folder/conexao.txt).
DemoResult createDemoDatabase(const DemoOptions& options);

inline constexpr const char* kDemoUser = "OPERADOR";
inline constexpr double kDemoCompany = 1;
