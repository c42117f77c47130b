// The Oracle functions label layouts call, on both substitutes through a station session: the
// same SELECT text must print the same characters as on the plant's Oracle server.
#include <QDateTime>

#include "SessionPlantTest.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace {

struct Case {
    const char* expression;
    const char* expected;  // nullptr: SQL null
};

class OracleFunctionsTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        plant().owner().exec(
            QStringLiteral("INSERT INTO ZELTA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, PESO1) "
                           "VALUES (1, 1234.5)"));
        plant().owner().exec(
            QStringLiteral("INSERT INTO ZELTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CRACHA, "
                           "SEQUENCIA_ABATE, DATA_ABATE, ID_CARCACA_PESAGEM) "
                           "VALUES (1, '0012', 7, :d, 1)"),
            {{QStringLiteral("d"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))}});
    }
    // The expression's value over one row: DUAL, or the slaughter record.
    QVariant value(const QString& expression, const char* from) {
        return db::scalar(c(),
                          QStringLiteral("SELECT %1 FROM %2").arg(expression, QLatin1String(from)));
    }
    void expectAll(const char* from, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const QVariant v = value(QLatin1String(c.expression), from);
            if (!c.expected)
                EXPECT_TRUE(v.isNull()) << c.expression << " gave " << v.toString().toStdString();
            else
                EXPECT_EQ(v.toString(), QLatin1String(c.expected)) << c.expression;
        }
    }
};

TEST_P(OracleFunctionsTest, ConstantsPrintAsOracleDoes) {
    expectAll("DUAL",
              {
                  {"TO_CHAR(1234.5, 'FM999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')", "1.234,50"},
                  {"TO_CHAR(1234.5, 'FM999G990D00')", "1,234.50"},
                  {"TO_CHAR(-1234.567, '9G999D99')", "-1,234.57"},
                  {"TO_CHAR(5, '0000')", " 0005"},
                  {"TO_CHAR(5, 'FM0000')", "0005"},
                  {"TO_CHAR(12345, '999')", "####"},
                  {"TO_CHAR(2.675, 'FM0D00', 'NLS_NUMERIC_CHARACTERS='',.''')", "2,68"},
                  {"TO_CHAR(1, 'FM9.99')", "1."},
                  {"TO_CHAR(0.5)", ".5"},
                  {"TO_CHAR(-1234.5)", "-1234.5"},
                  {"TO_CHAR(CAST(NULL AS NUMERIC), '999')", nullptr},
                  {"RPAD('abc', 5) || '|'", "abc  |"},
                  {"RPAD('abcdef', 3)", "abc"},
                  {"RPAD(12, 4, '*')", "12**"},
                  {"LPAD('7', 3, '0')", "007"},
                  {"LPAD('ab', 5, 'xy')", "xyxab"},
                  {"LPAD('abcdef', 2)", "ab"},
                  {"RPAD(NULL, 3)", nullptr},
                  {"RPAD('abc', 0)", nullptr},
                  {"TRIM('  a b  ')", "a b"},
                  {"NVL(NULL, 'x')", "x"},
                  {"NVL('y', 'x')", "y"},
              });
}

TEST_P(OracleFunctionsTest, ColumnsOfTheSlaughterRecordPrintAsOracleDoes) {
    expectAll("ZELTA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = 1",
              {
                  {"TO_CHAR(DATA_ABATE, 'DD/MM/YYYY')", "05/03/2024"},
                  {"TO_CHAR(DATA_ABATE, 'DD/MM/YY HH24:MI:SS')", "05/03/24 14:07:09"},
                  {"TO_CHAR(DATA_ABATE, 'FMDD/MM/YYYY')", "5/3/2024"},
                  {"TO_CHAR(DATA_ABATE, 'Dy DD-MON-YYYY HH:MI AM')", "Tue 05-MAR-2024 02:07 PM"},
                  {"TO_CHAR(DATA_ABATE, 'DD \"de\" fmMonth')", "05 de March"},
                  {"TO_CHAR(SEQUENCIA_ABATE, 'FM0000')", "0007"},
                  {"TO_CHAR(SEQUENCIA_ABATE)", "7"},
                  {"RPAD(CRACHA, 6) || '|'", "0012  |"},
                  {"NVL(ID_RACA, 0)", "0"},
                  {"TO_CHAR(ID_RACA, 'FM0000')", nullptr},
                  {"RPAD(NUMERO_BRINCO, 6)", nullptr},
              });
}

// The SELECT the label engine builds for a field layout, over a label query of the record:
// a number, a date, a text column and fixed text, padded to their widths.
// The field columns are named in upper case between double quotes, as Oracle names unquoted
// ones; PostgreSQL folds unquoted names to lower case, so the query quotes them itself.
TEST_P(OracleFunctionsTest, FieldLayoutSelectPrintsTheRecord) {
    const QString labelQuery = QStringLiteral(
        "SELECT 1 AS ORIGEM, R.CRACHA AS \"CRACHA\", R.SEQUENCIA_ABATE AS \"SEQUENCIA_ABATE\", "
        "R.DATA_ABATE AS \"DATA_ABATE\", C.PESO1 AS \"PESO\" FROM ZELTA_PEC.REGISTRO_ABATE R "
        "JOIN ZELTA_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
        "WHERE R.ID_REGISTRO_ABATE = 1");
    const QString fields = QStringLiteral(
        "SELECT RPAD(TRIM(TO_CHAR(\"PESO\", 'FM999G990D00', "
        "'NLS_NUMERIC_CHARACTERS='',.''')), 10) AS X1"
        ", RPAD(TO_CHAR(\"DATA_ABATE\" , 'DD/MM/YYYY'), 11) AS X1"
        ", RPAD(\"CRACHA\", 6) AS X2"
        "\r, RPAD('SEQ.: ', 6) AS X2"
        ", RPAD(TRIM(TO_CHAR(\"SEQUENCIA_ABATE\", 'FM0000', "
        "'NLS_NUMERIC_CHARACTERS='',.''')), 6) AS X2");
    db::Query q(c());
    // PostgreSQL 15 wants a name on every derived table, so the outer one is called W.
    q.exec(fields + QStringLiteral("   FROM (SELECT T.*  FROM (") + labelQuery +
           QStringLiteral(" ) T  WHERE ORIGEM IN (1)) W"));
    ASSERT_TRUE(q.next());
    ASSERT_EQ(q.columnCount(), 5);
    const char* expected[] = {"1.234,50  ", "05/03/2024 ", "0012  ", "SEQ.: ", "0007  "};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(q.value(i).toString(), QLatin1String(expected[i])) << "column " << i;
    EXPECT_FALSE(q.next());
}

// Found by fuzzing: text shaped like a stored date that names no real day. Oracle reads such
// text as a number under a model and refuses it; so do both substitutes.
TEST_P(OracleFunctionsTest, TextShapedLikeAnImpossibleDateIsNoDate) {
    for (const char* text :
         {"2025-54-29", "2023-02-29", "0000-01-01", "2024-05-25 24:00:00", "2024-13-01 10:00:00"})
        for (const char* model : {"DD-MON-YYYY", "FMMonth"}) {
            SCOPED_TRACE(std::string(text) + " " + model);
            EXPECT_THROW(value(QStringLiteral("TO_CHAR(CAST('%1' AS VARCHAR(30)), '%2')")
                                   .arg(QLatin1String(text), QLatin1String(model)),
                               "DUAL"),
                         db::DbError);
        }
}

TEST_P(OracleFunctionsTest, InvalidModelsFailNamingTheModel) {
    const struct {
        const char* expression;
        const char* code;
        const char* named;
    } cases[] = {
        {"TO_CHAR(SEQUENCIA_ABATE, '99X9')", "ORA-01481", "99X9"},
        {"TO_CHAR(SEQUENCIA_ABATE, '9', 'NLS_DATE_LANGUAGE=ENGLISH')", "ORA-12702",
         "NLS_DATE_LANGUAGE"},
        {"TO_CHAR(DATA_ABATE, 'DD/QQ')", "ORA-01821", "DD/QQ"},
    };
    for (const auto& e : cases) {
        try {
            value(QLatin1String(e.expression),
                  "ZELTA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = 1");
            ADD_FAILURE() << "accepted " << e.expression;
        } catch (const db::DbError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(e.code)) &&
                        error.message().contains(QLatin1String(e.named)))
                << error.message().toStdString();
        }
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(OracleFunctionsTest);

}  // namespace
