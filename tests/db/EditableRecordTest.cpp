// An edited row writes back only what changed, found by its key, and keeps its changes when
// the database refuses them.
#include "SessionPlantTest.h"
#include "db/DbError.h"
#include "db/EditableRecord.h"
#include "db/Query.h"

namespace {

// Edits one of two seeded rows through db::EditableRecord and reads the table back to see what was
// stored. SetUp inserts the rows on the owner's connection, loaded() reads one of them into a
// record, and each test changes values, calls apply() and compares with column(), which queries
// the table afresh instead of asking the record. Row 1 is edited; row 2 shows that an update
// stayed on its row and supplies the duplicate key.
class EditableRecordTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked again here before plant() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        plant().owner().exec(
            QStringLiteral("INSERT INTO ZELTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CRACHA, "
                           "SEQUENCIA_ABATE, SEXO, "
                           "ID_ESPECIE, CLASSIFICADO) VALUES (1, '0012', 15, 'M', 1, 0), (2, "
                           "'0013', 16, 'F', 3, 0)"));
    }
    db::EditableRecord loaded(int id) {
        db::Query q(c());
        q.prepare(
            QStringLiteral("SELECT ID_REGISTRO_ABATE, CRACHA, SEXO, ID_ESPECIE, CLASSIFICADO "
                           "FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :id"));
        q.bind(QStringLiteral("id"), id);
        q.exec();
        // EXPECT, not ASSERT, because gtest's fatal assertions need a function that returns void.
        EXPECT_TRUE(q.next());
        db::EditableRecord r(QStringLiteral("ZELTA_PEC.REGISTRO_ABATE"));
        r.load(q);
        return r;
    }
    QVariant column(int id, const char* name) {
        return db::scalar(
            c(),
            QStringLiteral("SELECT %1 FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = %2")
                .arg(QLatin1String(name))
                .arg(id));
    }
};

TEST_P(EditableRecordTest, WritesOnlyChangedWritableColumnsFoundByTheKey) {
    db::EditableRecord r = loaded(1);
    r.setKey({QStringLiteral("ID_REGISTRO_ABATE")});
    r.setFlags(QStringLiteral("CRACHA"), 0);  // never written
    r.setValue(QStringLiteral("CRACHA"), QStringLiteral("9999"));
    r.setValue(QStringLiteral("ID_ESPECIE"), 2);
    r.setValue(QStringLiteral("SEXO"), QStringLiteral("M"));  // same value: not a change

    EXPECT_EQ(r.updateStatement(),
              QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_ESPECIE = :n_ID_ESPECIE "
                             "WHERE ID_REGISTRO_ABATE = :o_ID_REGISTRO_ABATE"));
    // Someone else changed another column meanwhile: the key alone finds the row, and their
    // change survives ours.
    plant().owner().exec(QStringLiteral(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET SEXO = 'F' WHERE ID_REGISTRO_ABATE = 1"));
    EXPECT_EQ(r.apply(c()), 1);
    EXPECT_EQ(column(1, "ID_ESPECIE").toInt(), 2);
    EXPECT_EQ(column(1, "CRACHA").toString(), QStringLiteral("0012"));
    EXPECT_EQ(column(1, "SEXO").toString(), QStringLiteral("F"));
    EXPECT_EQ(column(2, "ID_ESPECIE").toInt(), 3);
    // The CRACHA value that was never written no longer counts as a change either, so a second
    // apply() reports 0 rows.
    EXPECT_FALSE(r.hasChanges());
    EXPECT_EQ(r.apply(c()), 0);
}

TEST_P(EditableRecordTest, WithoutAKeyEveryReadValueLocatesTheRow) {
    db::EditableRecord r = loaded(1);
    r.setValue(QStringLiteral("CLASSIFICADO"), 1);
    // The row changed under us: the old values no longer match, nothing is written.
    plant().owner().exec(QStringLiteral(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET SEXO = 'F' WHERE ID_REGISTRO_ABATE = 1"));
    // With no setKey() the old values must match too: SEXO was read as 'M' and is now 'F', so no
    // row is found. That shows as a count of 0, not as an exception.
    EXPECT_EQ(r.apply(c()), 0);
    EXPECT_EQ(column(1, "CLASSIFICADO").toInt(), 0);
}

TEST_P(EditableRecordTest, ARefusedApplyKeepsTheChangesPending) {
    db::EditableRecord r = loaded(1);
    r.setKey({QStringLiteral("ID_REGISTRO_ABATE")});
    // The row must be searched by the key as read, 1. A search by the new value 2 would hit the
    // other row and raise no duplicate.
    r.setValue(QStringLiteral("ID_REGISTRO_ABATE"), 2);  // the other row's key
    r.setValue(QStringLiteral("SEXO"), QStringLiteral("F"));
    try {
        r.apply(c());
        FAIL() << "duplicate key accepted";
    } catch (const db::DbError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_TRUE(r.hasChanges());
    // One UPDATE carries both columns, so the refused key also keeps SEXO from being stored.
    EXPECT_EQ(column(1, "SEXO").toString(), QStringLiteral("M"));
    r.cancel();
    EXPECT_FALSE(r.hasChanges());
}

INSTANTIATE_ON_BOTH_BACKENDS(EditableRecordTest);

}  // namespace
