#include "AuditLog.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "session/SharedRoutines.h"

QString auditText(const QString& cracha, const QString& lote, const QString& registro) {
    return QStringLiteral("ID_LOTE_ABATE:") + lote + QStringLiteral("; ID_REGISTRO_ABATE:") +
           registro + QStringLiteral("; Codigo de Barras:") + cracha;
}

bool auditoriaAtiva(db::Database& db) {
    const QVariant active = ConfiguracaoGlobal(db, QStringLiteral("ativa_log_auditoria"));
    return !active.isNull() && !active.toString().trimmed().isEmpty() && active.toInt() == 0;
}

void GravaLogAuditoria(db::Database& db, const QString& cracha, const QString& lote,
                       const QString& registro) {
    GravaLogAuditoria(db, auditoriaAtiva(db), cracha, lote, registro);
}

void GravaLogAuditoria(db::Database& db, bool ativa, const QString& cracha, const QString& lote,
                       const QString& registro) {
    if (!ativa)
        return;
    try {
        db.exec(
            QStringLiteral("INSERT INTO ZELTA.LOG_ZELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                           "VALUES (%1, %2, :form, :action, :log)")
                .arg(db.dialect().currentUser(), db.dialect().currentDateTime()),
            {{QStringLiteral("form"), QStringLiteral("F_ClassificacaoFinal")},
             {QStringLiteral("action"), QStringLiteral("UPDATE")},
             {QStringLiteral("log"), auditText(cracha, lote, registro)}});
    } catch (const db::DbError&) {
        // An audit line that cannot be written (a full table, a lock) must not stop the
        // classification; the suite's own audit block ignores these errors the same way.
    }
}
