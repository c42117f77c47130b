// The audit line: written only when auditing is on, never a reason to stop, never a commit of
// the station's own work.
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "station/AuditLog.h"

namespace {

class AuditLogTest : public SessionPlantTest {
  protected:
    int lines() {
        return db::scalar(c(), QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA")).toInt();
    }
    // Empties CONFIG_ZELTA before inserting, so each call leaves exactly one row to read. A null
    // value is stored as NULL, which is not the same case as having no row.
    void setAuditing(const QVariant& value) {
        plant().owner().exec(QStringLiteral("DELETE FROM ZELTA.CONFIG_ZELTA"));
        plant().owner().exec(
            QStringLiteral("INSERT INTO ZELTA.CONFIG_ZELTA (ATIVA_LOG_AUDITORIA) VALUES (:v)"),
            {{QStringLiteral("v"), value}});
    }
};

TEST_P(AuditLogTest, OnlyASettingOfZeroWritesTheLine) {
    GravaLogAuditoria(c(), QStringLiteral("0012050620250A"), QString(),
                      QString());  // no setting at all
    // The row now exists but its setting is NULL, which must keep the log silent just as the
    // missing row does.
    setAuditing(QVariant(QMetaType(QMetaType::Int)));
    GravaLogAuditoria(c(), QStringLiteral("0012050620250A"), QString(), QString());
    setAuditing(1);
    GravaLogAuditoria(c(), QStringLiteral("0012050620250A"), QString(), QString());
    // One count covers all three calls above: no row, NULL and 1.
    EXPECT_EQ(lines(), 0);

    // Zero is the value that turns the line on, the reverse of an ordinary flag.
    setAuditing(0);
    GravaLogAuditoria(c(), QStringLiteral("0012050620250A"), QStringLiteral("10"),
                      QStringLiteral("345"));
    db::Query q(c());
    q.exec(QStringLiteral("SELECT USUARIO, FORM, ACTION, OBSERVACAO, DATA FROM ZELTA.LOG_ZELTA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QLatin1String(kTestUser));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("F_ClassificacaoFinal"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("UPDATE"));
    EXPECT_EQ(
        q.value(3).toString(),
        QStringLiteral("ID_LOTE_ABATE:10; ID_REGISTRO_ABATE:345; Codigo de Barras:0012050620250A"));
    // Allows for the time between the insert and this check; the absolute value also accepts a
    // DATA slightly ahead of the test's clock.
    EXPECT_LE(std::abs(q.value(4).toDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_P(AuditLogTest, AFailingInsertIsIgnoredAndCommitsNothingElse) {
    setAuditing(0);
    {
        db::Transaction work(c());
        c().exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (4, 4)"));
        // Called while the CLAUSULA_IN row is still uncommitted, so a commit made on this
        // connection would carry that row with it.
        GravaLogAuditoria(c(), QStringLiteral("0012"), QString(), QString());
    }  // rolled back: had the audit committed, the station's pending row would have survived
    EXPECT_EQ(db::scalar(c(), QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN")).toInt(), 0);

    // With the table gone the insert cannot succeed, whatever the setting says.
    plant().owner().exec(QStringLiteral("DROP TABLE ZELTA.LOG_ZELTA"));
    EXPECT_NO_THROW(GravaLogAuditoria(c(), QStringLiteral("0012"), QString(), QString()));
    // Swallowing the error is not enough: the connection must still run statements for the
    // station's next step.
    EXPECT_NO_THROW(c().exec(QStringLiteral("SELECT 1 FROM DUAL")));
}

INSTANTIATE_ON_BOTH_BACKENDS(AuditLogTest);

}  // namespace
