// A connection keeps the statements it prepared and runs them again: what one run bound never
// leaks into the next, two queries of one statement text never share it, a reconnection
// prepares afresh, and a statement put back holds no read open on SQLite.
#include "SessionPlantTest.h"
#include "db/Query.h"

namespace {

class PreparedStatementTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        plant().owner().exec(
            QStringLiteral("INSERT INTO ZELTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CRACHA, "
                           "DATA_ABATE, SEXO) VALUES (1, '0012', :dia, 'M'), "
                           "(2, '0013', :dia, 'F'), (3, '0014', :dia, NULL)"),
            {{QStringLiteral("dia"), QDateTime(QDate(2026, 12, 15), QTime(0, 0))}});
    }

    // The badges whose sex is the bound one, or all of them when it is bound null.
    static QStringList badges(db::Query& q) {
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

const QString kBySex = QStringLiteral(
    "SELECT CRACHA FROM ZELTA_PEC.REGISTRO_ABATE WHERE (CAST(:sexo AS VARCHAR(1)) IS NULL OR SEXO "
    "= :sexo) "
    "ORDER BY CRACHA");

TEST_P(PreparedStatementTest, AValueLeftUnboundRunsAsNullNotAsTheLastRunsValue) {
    {
        db::Query q(c());
        q.prepare(kBySex);
        q.bind(QStringLiteral("sexo"), QStringLiteral("F"));
        q.exec();
        EXPECT_EQ(badges(q), QStringList{QStringLiteral("0013")});
    }
    db::Query again(c());
    again.prepare(kBySex);
    again.exec();
    EXPECT_EQ(badges(again), (QStringList{QStringLiteral("0012"), QStringLiteral("0013"),
                                          QStringLiteral("0014")}));
    // One query run twice keeps what it bound itself.
    again.bind(QStringLiteral("sexo"), QStringLiteral("M"));
    again.exec();
    EXPECT_EQ(badges(again), QStringList{QStringLiteral("0012")});
    again.exec();
    EXPECT_EQ(badges(again), QStringList{QStringLiteral("0012")});
}

TEST_P(PreparedStatementTest, PositionalValuesLeftUnboundRunAsNull) {
    const QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE WHERE CRACHA = COALESCE(?, CRACHA) "
        "AND (CAST(? AS VARCHAR(1)) IS NULL OR SEXO = ?)");
    {
        db::Query q(c());
        q.prepare(sql);
        q.addBind(QStringLiteral("0013")).addBind(QStringLiteral("F")).addBind(QStringLiteral("F"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    db::Query q(c());
    q.prepare(sql);
    q.addBind(QVariant());
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
}

TEST_P(PreparedStatementTest, TwoQueriesOfOneStatementKeepTheirOwnValues) {
    db::Query first(c());
    first.prepare(kBySex);
    first.bind(QStringLiteral("sexo"), QStringLiteral("M"));
    first.exec();
    ASSERT_EQ(badges(first), QStringList{QStringLiteral("0012")});
    {
        db::Query second(c());
        second.prepare(kBySex);
        second.bind(QStringLiteral("sexo"), QStringLiteral("F"));
        second.exec();
        EXPECT_EQ(badges(second), QStringList{QStringLiteral("0013")});
    }
    // Run again as it was bound, whatever the other query did meanwhile.
    first.exec();
    EXPECT_EQ(badges(first), QStringList{QStringLiteral("0012")});
}

TEST_P(PreparedStatementTest, AReconnectedSessionPreparesAfresh) {
    auto run = [this] {
        db::Query q(c());
        q.prepare(kBySex);
        q.bind(QStringLiteral("sexo"), QStringLiteral("M"));
        q.exec();
        return badges(q);
    };
    ASSERT_EQ(run(), QStringList{QStringLiteral("0012")});
    c().open();
    EXPECT_EQ(run(), QStringList{QStringLiteral("0012")});
}

TEST_P(PreparedStatementTest, AStatementRunsAgainWithoutBeingPreparedAgain) {
    if (c().backend() != db::Backend::Postgres)
        GTEST_SKIP() << "the server's own list of prepared statements";
    for (int i = 0; i < 5; ++i) {
        db::Query q(c());
        q.prepare(kBySex);
        q.bind(QStringLiteral("sexo"), QStringLiteral("M"));
        q.exec();
        EXPECT_EQ(badges(q), QStringList{QStringLiteral("0012")});
    }
    db::Query count(c());
    count.exec(
        QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements "
                       "WHERE statement LIKE '%ORDER BY CRACHA%'"));
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 1);
}

TEST_P(PreparedStatementTest, AStatementPutBackHoldsNoReadThatBlocksAWriter) {
    {
        db::Query q(c());
        q.prepare(kBySex);
        q.bind(QStringLiteral("sexo"), QVariant());
        q.exec();
        // Left with rows unread, as a caller that wanted only the first does.
        ASSERT_TRUE(q.next());
    }
    EXPECT_NO_THROW(plant().owner().exec(
        QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET SEXO = 'M' WHERE ID_REGISTRO_ABATE = "
                       "3")));
}

INSTANTIATE_ON_BOTH_BACKENDS(PreparedStatementTest);

}  // namespace
