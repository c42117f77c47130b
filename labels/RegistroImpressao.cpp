#include "RegistroImpressao.h"

#include "db/Database.h"
#include "db/Query.h"

namespace labels {

namespace {

const QString kMatch = QStringLiteral(
    " WHERE SUBSTR(CRACHA,1,4) = SUBSTR(:CRACHA,1,4) AND DATA_ABATE = :DATA_ABATE "
    "AND CODIGO_EMPRESA = :CODIGO_EMPRESA");

const QString kFirstPrint = QStringLiteral(
    "IMPRIMIU = 1, PROCEDENCIA_IMPRESSAO = PROCEDENCIA_FINAL, "
    "PROCEDENCIA_IMPRESSAO_B = PROCEDENCIA_FINAL_B");

QString secondCopy(const db::SqlDialect& dialect) {
    return QStringLiteral(
               "SEGUNDA_VIA = 1, USUARIO_SEGUNDA_VIA = TRIM(%1), "
               "PROCEDENCIA_IMP_SEGUNDA_VIA = PROCEDENCIA_FINAL, "
               "PROCEDENCIA_IMP_SEGUNDA_VIA_B = PROCEDENCIA_FINAL_B, DATA_IMP_SEGUNDA_VIA = %2")
        .arg(dialect.currentUser(), dialect.currentDateTime());
}

int update(db::Database& db, const QString& sql, const QString& cracha, const QDate& dataAbate,
           int empresa) {
    db::Query q(db);
    q.prepare(sql);
    q.bind(QStringLiteral("CRACHA"), cracha);
    q.bind(QStringLiteral("DATA_ABATE"), dataAbate.startOfDay());
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.exec();
    return q.rowsAffected();
}

}  // namespace

void registrarImpressao(db::Database& db, const QString& cracha, int segundaVia,
                        const QDate& dataAbate, int empresa) {
    const QString table = QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ");
    if (segundaVia == 0) {
        update(db, table + kFirstPrint + kMatch, cracha, dataAbate, empresa);
        return;
    }
    const QString second = secondCopy(db.dialect());
    // The first update changes nothing when it matches nothing, so the fallback needs no
    // transaction of its own to stay one step for the carcass.
    const int marked =
        update(db, table + second + kMatch + QStringLiteral(" AND COALESCE(IMPRIMIU,0) = 1"),
               cracha, dataAbate, empresa);
    if (marked == 0)
        update(db, table + second + QStringLiteral(", ") + kFirstPrint + kMatch, cracha, dataAbate,
               empresa);
}

}  // namespace labels
