// The report search on both backends: the situation filter, multiple selection and the texts
// handed back.
#include <algorithm>
#include <stdexcept>

#include "SearchPlant.h"
#include "db/DbError.h"
#include "search/ReportSearch.h"

using search::CaseRule;
using search::FilterChoice;
using search::ReportSearch;

namespace {

// Each test fills a TParametrosPesquisa, gives it to open(), runs search() with a filter and the
// two situation flags, then reads statement(), rows() or result(). The order matters: the fields a
// filter names come from the opened statement, and ticks and results refer to the rows of the
// latest search. The expected ids come from the seven planted layouts, of which 3 and 5 are
// inactive.
class ReportSearchTest : public SearchPlantTest {
  protected:
    // Sorted because the searches here set no ORDER BY, so the database may return the rows in any
    // order.
    static std::vector<int> sortedIds(const search::SearchRows& rows, int column = 0) {
        std::vector<int> ids;
        for (int r = 0; r < rows.rowCount(); ++r)
            ids.push_back(rows.value(r, column).toInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static FilterChoice noFilter() { return {}; }
    // Takes the field from what s has open, so call it only after open(). The Upper rule makes
    // "promo" match "Promo 50% off".
    static FilterChoice containing(const ReportSearch& s, const char* value) {
        return {s.fields().value(search::indexOfField(s.fields(), QStringLiteral("DESCRICAO"))),
                QStringLiteral("Contendo"), QString::fromUtf8(value), CaseRule::Upper};
    }
};

TEST_P(ReportSearchTest, SituationTickBoxesMakeTheirLineAfterTheMarkers) {
    TParametrosPesquisa params;
    params.Sql = layouts();  // names no active column: "ATIVO" is found in the statement
    ReportSearch s(c());
    s.open(params);
    ASSERT_TRUE(s.hasActiveFilter());
    // The name is compared in upper case because a backend may report an unquoted column in
    // another case; PostgreSQL folds it to lower.
    const QString quoted = search::quoteIdentifier(s.activeField());
    EXPECT_EQ(quoted.toUpper(), QStringLiteral("\"ATIVO\""));

    struct Case {
        bool ativos, inativos;
        QStringList tail;  // the lines from the WHERE marker on
        std::vector<int> ids;
    };
    // The situation line starts with AND and stands after the ORDER BY marker. That is valid SQL
    // only because the markers are comments and "WHERE 1 = 1" comes before it. With both
    // situations chosen, both lines go.
    const Case cases[] = {
        {true,
         false,
         {"/* Clausula WHERE */", "WHERE 1 = 1", "/* Clausula ORDER BY */",
          " AND " + quoted + " = 1 "},
         {1, 2, 4, 6, 7}},
        {false,
         true,
         {"/* Clausula WHERE */", "WHERE 1 = 1", "/* Clausula ORDER BY */",
          " AND " + quoted + " = 0 "},
         {3, 5}},
        {true, true, {"/* Clausula WHERE */", "/* Clausula ORDER BY */"}, {1, 2, 3, 4, 5, 6, 7}},
    };
    // The same search object runs all cases, so each must also replace the lines the previous one
    // left.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.ativos) + std::to_string(k.inativos));
        ASSERT_TRUE(s.search(noFilter(), k.ativos, k.inativos));
        EXPECT_EQ(s.statement().lines().mid(0, 1), QStringList{"SELECT T.*  FROM ("});
        EXPECT_EQ(s.statement().lines().at(2), QStringLiteral(") T "));
        EXPECT_EQ(s.statement().lines().mid(3), k.tail);
        EXPECT_EQ(sortedIds(s.rows()), k.ids);
    }

    // Neither situation: no search, the list stays as it was.
    const QString before = s.statement().text();
    EXPECT_FALSE(s.search(noFilter(), false, false));
    EXPECT_EQ(s.statement().text(), before);
    EXPECT_EQ(s.rows().rowCount(), 7);

    ASSERT_TRUE(s.search(containing(s, "promo"), true, false));
    EXPECT_EQ(sortedIds(s.rows()), std::vector<int>{4});
    EXPECT_FALSE(s.statement().text().contains(QStringLiteral("promo"), Qt::CaseInsensitive));

    // Layouts 4 and 5 both match, in no fixed order, so the id in row 0 decides which of the two
    // rows must be the inactive one.
    ASSERT_TRUE(s.search(containing(s, "promo"), true, true));
    ASSERT_EQ(s.rows().rowCount(), 2);
    const int first = s.rows().value(0, 0).toInt();
    EXPECT_EQ(s.isInactiveRow(0), first == 5);
    EXPECT_EQ(s.isInactiveRow(1), first != 5);
}

// Here ATIVO appears in the WHERE text but is not a selected column. The guess is then dropped
// quietly, and with no situation filter two false flags no longer refuse the search.
TEST_P(ReportSearchTest, ActiveColumnMustBeListedUnlessOnlyGuessed) {
    TParametrosPesquisa params;
    params.Sql =
        QStringLiteral("SELECT ID_LAYOUT_EXP, DESCRICAO FROM ZELTA_VEN.LAYOUT_EXP WHERE ATIVO = 1");
    ReportSearch s(c());
    s.open(params);
    EXPECT_FALSE(s.hasActiveFilter());
    ASSERT_TRUE(s.search(noFilter(), false, false));
    EXPECT_EQ(sortedIds(s.rows()), (std::vector<int>{1, 2, 4, 6, 7}));
    EXPECT_FALSE(s.isInactiveRow(0));

    // Once the caller names the column itself, its absence from the result is an error.
    params.nomeCampoAtivo = QStringLiteral("ATIVO");
    EXPECT_THROW(s.open(params), db::DbError);
}

TEST_P(ReportSearchTest, MultipleSelectionHandsBackTheTickedRowsTexts) {
    TParametrosPesquisa params;
    params.Sql = QStringLiteral(
        "SELECT 0 AS SEL, ID_LAYOUT_EXP, DESCRICAO, ATIVO FROM ZELTA_VEN.LAYOUT_EXP");
    params.utilizaMultiplasSelecao = true;
    ReportSearch s(c());
    s.open(params);
    ASSERT_TRUE(s.multipleSelection());
    QStringList offered = s.filterColumns();
    for (QString& name : offered)
        name = name.toUpper();
    // Neither SEL nor the active column ATIVO is offered as a filter.
    EXPECT_EQ(offered, (QStringList{"ID_LAYOUT_EXP", "DESCRICAO"}));

    ASSERT_TRUE(s.search(noFilter(), true, true));
    ASSERT_EQ(s.rows().rowCount(), 7);
    EXPECT_TRUE(s.result(0, 0).isEmpty());  // nothing ticked
    QStringList ticked;
    // Ticked in row order, so the list can be compared with result() unsorted. The id is in column
    // 1 because SEL is column 0.
    for (int r = 0; r < s.rows().rowCount(); ++r) {
        const int id = s.rows().value(r, 1).toInt();
        if (id == 2 || id == 5) {
            s.setTicked(r, true);
            ticked << QString::number(id);
        }
    }
    EXPECT_EQ(s.result(0, 0), ticked);  // position 0 is the first column after SEL
    s.invertTicks();
    EXPECT_EQ(s.result(0, 0).size(), 5);
    s.setAllTicked(true);
    EXPECT_EQ(s.result(2, 0).size(), 7);  // ATIVO
    // Without SEL the positions are 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(s.result(3, 0), std::out_of_range);

    // The one row of a list is the answer, ticked or not.
    ASSERT_TRUE(s.search(containing(s, "d'agua"), true, true));
    ASSERT_EQ(s.rows().rowCount(), 1);
    EXPECT_EQ(s.result(1, -1), QStringList{"Caixa d'agua"});

    params.Sql = layouts();
    // Multiple selection is still on, but this statement has no SEL column to hold the ticks.
    EXPECT_THROW(s.open(params), std::runtime_error);
}

TEST_P(ReportSearchTest, WithoutMultipleSelectionTheCurrentRowAnswers) {
    TParametrosPesquisa params;
    params.Sql = QStringLiteral("SELECT DESCRICAO, ID_LAYOUT_EXP FROM ZELTA_VEN.LAYOUT_EXP");
    ReportSearch s(c());
    s.open(params);
    ASSERT_TRUE(s.search(containing(s, "etiqueta"), true, true));
    ASSERT_EQ(s.rows().rowCount(), 2);
    // With no SEL column, position 1 is plainly the second column, read from current row 1. With
    // two rows and no current row (-1), the answer is empty.
    EXPECT_EQ(s.result(1, 1), QStringList{s.rows().value(1, 1).toString()});
    EXPECT_TRUE(s.result(0, -1).isEmpty());
}

INSTANTIATE_ON_BOTH_BACKENDS(ReportSearchTest);

}  // namespace
