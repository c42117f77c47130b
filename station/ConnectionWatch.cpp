#include "station/ConnectionWatch.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "session/SharedRoutines.h"
#include "station/StationView.h"

void ConnectionWatch::suspect() {
    suspect_ = true;
    frame_.showStatus(StationStatus::Database, false, QStringLiteral("Banco: sem conexão"));
}

void ConnectionWatch::check() {
    if (!suspect_)
        return;
    try {
        DataHoraServidor(db_);
    } catch (const db::DbError&) {
        // The server dropped the session: open a new one (a server still away throws, and the
        // next badge tries again).
        db_.close();
        db_.open();
    }
    suspect_ = false;
    showConnected();
}

void ConnectionWatch::showConnected() {
    frame_.showStatus(StationStatus::Database, true, QStringLiteral("Banco: conectado"));
}
