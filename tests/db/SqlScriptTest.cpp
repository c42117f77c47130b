#include <gtest/gtest.h>

#include "db/SqlScript.h"

TEST(SqlScript, SplitsStatementsAndKeepsTriggerBodiesWhole) {
    const QString script = QStringLiteral(
        "-- header comment\n"
        "CREATE TABLE A.T (X INTEGER);\n"
        "\n"
        "CREATE TRIGGER A.TG AFTER UPDATE ON T\n"
        "BEGIN\n"
        "    UPDATE T SET X = 1;\n"
        "    UPDATE T SET X = 2;\n"
        "END;\n"
        "INSERT INTO A.T VALUES (1);\n");
    const QStringList parts = db::splitSqlScript(script);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], QStringLiteral("CREATE TABLE A.T (X INTEGER)"));
    EXPECT_TRUE(parts[1].startsWith(QStringLiteral("CREATE TRIGGER")));
    EXPECT_TRUE(parts[1].contains(QStringLiteral("SET X = 2;")));
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("END;")));
    EXPECT_EQ(parts[2], QStringLiteral("INSERT INTO A.T VALUES (1)"));
}
