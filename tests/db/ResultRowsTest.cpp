// A query's result read as names and values, as the label queries, the search rows, the
// reference lists and the editable record read it.
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "db/ResultRows.h"

namespace {

class ResultRowsTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        plant().owner().exec(
            QStringLiteral("INSERT INTO ZELTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CRACHA, "
                           "DATA_ABATE, SEXO) VALUES (1, '0012', :dia, NULL), "
                           "(2, '0013', :dia, 'F')"),
            {{QStringLiteral("dia"), QDateTime(QDate(2026, 12, 15), QTime(0, 0))}});
    }
};

TEST_P(ResultRowsTest, NamesAsReportedAndEveryRowInColumnOrder) {
    db::Query q(c());
    q.exec(
        QStringLiteral("SELECT ID_REGISTRO_ABATE AS \"Id\", CRACHA AS \"Cracha\", "
                       "DATA_ABATE AS \"Dia\", SEXO AS \"Sexo\" "
                       "FROM ZELTA_PEC.REGISTRO_ABATE ORDER BY ID_REGISTRO_ABATE"));
    const db::ResultRows result = db::readRows(q);
    EXPECT_EQ(result.columns, (QStringList{QStringLiteral("Id"), QStringLiteral("Cracha"),
                                           QStringLiteral("Dia"), QStringLiteral("Sexo")}));
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].at(0).toInt(), 1);
    EXPECT_EQ(result.rows[0].at(1).toString(), QStringLiteral("0012"));
    // Dates come back as dates on both backends, nulls as nulls.
    EXPECT_EQ(result.rows[0].at(2).toDateTime().date(), QDate(2026, 12, 15));
    EXPECT_TRUE(result.rows[0].at(3).isNull());
    EXPECT_EQ(result.rows[1].at(3).toString(), QStringLiteral("F"));
}

TEST_P(ResultRowsTest, AQueryWithoutRowsStillNamesItsColumns) {
    db::Query q(c());
    q.exec(
        QStringLiteral("SELECT CRACHA AS \"Cracha\", SEXO AS \"Sexo\" "
                       "FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = 99"));
    const db::ResultRows result = db::readRows(q);
    EXPECT_EQ(result.columns, (QStringList{QStringLiteral("Cracha"), QStringLiteral("Sexo")}));
    EXPECT_TRUE(result.rows.empty());
}

TEST_P(ResultRowsTest, OneRowReadWhereTheCallerStands) {
    db::Query q(c());
    q.exec(
        QStringLiteral("SELECT ID_REGISTRO_ABATE AS \"Id\", SEXO AS \"Sexo\" "
                       "FROM ZELTA_PEC.REGISTRO_ABATE ORDER BY ID_REGISTRO_ABATE"));
    ASSERT_TRUE(q.next());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(db::columnNames(q), (QStringList{QStringLiteral("Id"), QStringLiteral("Sexo")}));
    const QVariantList values = db::rowValues(q);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values.at(0).toInt(), 2);
    EXPECT_EQ(values.at(1).toString(), QStringLiteral("F"));
    // The rows left after the current one.
    EXPECT_TRUE(db::readRows(q).rows.empty());
}

INSTANTIATE_ON_BOTH_BACKENDS(ResultRowsTest);

}  // namespace
