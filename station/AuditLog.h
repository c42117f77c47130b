#pragma once
// The station's audit trail in ZELTA.LOG_ZELTA: one line per badge that found no record and per
// refused save, when the suite's auditing is on.

#include <QString>

namespace db {
class Database;
}

// Writes "ID_LOTE_ABATE:<lote>; ID_REGISTRO_ABATE:<registro>; Codigo de Barras:<cracha>" when
// the global setting ativa_log_auditoria is 0. A failing insert is ignored: the audit must never
// stop the line. The line is written on its own (the station calls it outside the save's
// transaction); it never commits anybody else's work.
void GravaLogAuditoria(db::Database& db, const QString& cracha, const QString& lote,
                       const QString& registro);
// The same for a caller that read the setting once (auditoriaAtiva): the station reads it at
// start-up instead of before every line.
void GravaLogAuditoria(db::Database& db, bool ativa, const QString& cracha, const QString& lote,
                       const QString& registro);
// True when the suite's auditing is on: ativa_log_auditoria is 0.
bool auditoriaAtiva(db::Database& db);

QString auditText(const QString& cracha, const QString& lote, const QString& registro);
