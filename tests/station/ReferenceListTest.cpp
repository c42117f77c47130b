/*
 * Checks how ReferenceList finds a row by exact key or by leading text, and what happens to the
 * current row on a hit, a miss and a closed list. The fixture reloads the same four rows before
 * each test, and the expected numbers are zero-based positions in that order. Searches move the
 * current row, so tests set a known starting row first.
 */
#include <gtest/gtest.h>

#include "station/ReferenceList.h"

namespace {

// Destinations as a driver returns them: ids as doubles, descriptions as text.
class ReferenceListTest : public ::testing::Test {
  protected:
    // Positions used below: 1234 is row 0, 12 is row 1, 123 is row 2 and 5 is row 3.
    void SetUp() override {
        list.setRows({row(1234, "Exportação"), row(12, "Mercado interno"), row(123, "Boi gordo"),
                      row(5, "boi magro")});
    }

    static QVariantMap row(double id, const char* descricao) {
        return {{QStringLiteral("ID_TIPIFICACAO_GADO"), id},
                {QStringLiteral("DESCRICAO"), QString::fromUtf8(descricao)}};
    }

    // The column names are lower case while the rows use upper case, so key() and text() work only
    // if names match regardless of case.
    ReferenceList list{QStringLiteral("id_tipificacao_gado"), QStringLiteral("descricao")};
};

TEST_F(ReferenceListTest, LocateComparesKeysAsNumbersWhateverTheirType) {
    for (const QVariant& key :
         {QVariant(123), QVariant(123.0), QVariant(qlonglong(123)), QVariant(QStringLiteral("123")),
          QVariant(QStringLiteral("0123"))}) {
        SCOPED_TRACE(key.toString().toStdString());
        // Back to row 0, so that the hit on row 2 from the previous key cannot pass for a new one.
        list.first();
        EXPECT_TRUE(list.locate(key));
        EXPECT_EQ(list.current(), 2);
        EXPECT_EQ(list.text(), QStringLiteral("Boi gordo"));
    }
    EXPECT_TRUE(list.locate(QStringLiteral("descricao"), QStringLiteral("boi magro")));
    EXPECT_EQ(list.key().toInt(), 5);
}

TEST_F(ReferenceListTest, PartialSearchTakesTheFirstListedRowThatBeginsWithTheText) {
    struct Case {
        const char* column;
        const char* text;
        int row;
    } cases[] = {
        {"ID_TIPIFICACAO_GADO", "123", 0},  // 1234 is listed before 123
        {"ID_TIPIFICACAO_GADO", "12", 0},  {"id_tipificacao_gado", "5", 3},
        {"DESCRICAO", "BOI", 2},  // case ignored
        {"DESCRICAO", "boi m", 3},         {"DESCRICAO", "EXPORTAÇÃO", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects row 1, so a search that fails to move is caught. It also shows that
        // searching starts at the top: "12" matches row 1 itself, yet row 0 is expected.
        list.setCurrent(1);
        EXPECT_TRUE(list.locatePartial(QString::fromLatin1(c.column), QString::fromUtf8(c.text)));
        EXPECT_EQ(list.current(), c.row);
    }

    // Whole numbers read as doubles are searched as the operator types them, not as "123.0".
    list.setRows({row(123, "Boi gordo"), row(1234, "Exportação")});
    EXPECT_TRUE(list.locatePartial(QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("123")));
    EXPECT_EQ(list.current(), 0);
}

TEST_F(ReferenceListTest, CurrentRowStaysWhenNothingIsFound) {
    list.setCurrent(1);
    EXPECT_FALSE(list.locate(999));
    EXPECT_FALSE(list.locate(QStringLiteral("abc")));
    EXPECT_FALSE(list.locatePartial(QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("9")));
    EXPECT_FALSE(list.locatePartial(QStringLiteral("DESCRICAO"), QStringLiteral("vaca")));
    EXPECT_EQ(list.current(), 1);
    // An index past the four rows is ignored, not clamped to row 3.
    list.setCurrent(17);
    EXPECT_EQ(list.current(), 1);
}

TEST_F(ReferenceListTest, ClosedListHasNoCurrentRowAndFindsNothing) {
    list.close();
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.current(), -1);
    EXPECT_FALSE(list.key().isValid());
    EXPECT_FALSE(list.locate(123));
    EXPECT_FALSE(list.locatePartial(QStringLiteral("DESCRICAO"), QStringLiteral("B")));

    // An empty list is still open, so isOpen() alone does not promise a current row.
    list.setRows({});
    EXPECT_TRUE(list.isOpen());
    EXPECT_EQ(list.current(), -1);
}

}  // namespace
