// The simple search on both backends: the filter grammar as the database applies it, sorting,
// hidden ROWID and database errors.
#include "SearchPlant.h"
#include "db/DbError.h"
#include "search/SimpleSearch.h"

using search::CaseRule;
using search::FilterChoice;
using search::SimpleSearch;

namespace {

// Every test runs once per backend. Expected rows are lists of ID_LAYOUT_EXP from the seven rows
// of the test table.
class SimpleSearchTest : public SearchPlantTest {
  protected:
    // The dataset's own name for a column, as the column list hands it over.
    static QString field(const SimpleSearch& s, const char* name) {
        // The index is looked up in the fields of the open result, so the search must be open
        // before this is called. QStringList::value gives an empty string, not an assertion, when
        // the index is out of range.
        return s.rows().fields().value(
            search::indexOfField(s.rows().fields(), QString::fromUtf8(name)));
    }
    std::vector<int> filtered(const char* column, const char* op, const QString& value,
                              CaseRule rule) {
        // A new search for each call, so no filter or sort of an earlier case can narrow the next
        // one.
        SimpleSearch s(c());
        // Sorted by id, so the expected lists can be written in ascending order.
        s.open(layouts(), QStringLiteral("ID_LAYOUT_EXP"));
        s.filter({field(s, column), QString::fromUtf8(op), value, rule});
        return idsOf(s.rows());
    }
};

TEST_P(SimpleSearchTest, QuoteInTheValueIsFoundAndNeverWrittenIntoTheStatement) {
    SimpleSearch s(c());
    s.open(layouts());
    s.filter({field(s, "DESCRICAO"), QStringLiteral("Contendo"), QStringLiteral("D'AGUA"),
              CaseRule::Upper});
    EXPECT_EQ(idsOf(s.rows()), std::vector<int>{3});
    // Compared without regard to case because the Upper rule may fold the value: a folded copy in
    // the text would be caught too.
    EXPECT_FALSE(s.statement().text().contains(QStringLiteral("AGUA"), Qt::CaseInsensitive));
    // The filter has a fixed place, the fifth line of the statement, and must replace what stands
    // there rather than add a line elsewhere.
    EXPECT_EQ(s.statement().lines().at(4).left(6), QStringLiteral("WHERE "));
}

TEST_P(SimpleSearchTest, OperatorsAndCaseRulesAsTheDatabaseAppliesThem) {
    struct Case {
        const char* column;
        const char* op;
        const char* value;
        CaseRule rule;
        std::vector<int> ids;
    };
    // Upper and Lower ignore case on both sides, so "etiqueta" finds rows 1 and 2. Identical takes
    // the letters as typed: "Etiqueta" finds only row 1, "ETIQUETA" only row 2 and "etiqueta"
    // none. An empty list means that the filter ran and matched nothing, not that it was refused.
    const Case cases[] = {
        {"DESCRICAO", "Contendo", "etiqueta", CaseRule::Upper, {1, 2}},
        {"DESCRICAO", "Contendo", "ETIQUETA", CaseRule::Lower, {1, 2}},
        {"DESCRICAO", "Contendo", "Etiqueta", CaseRule::Identical, {1}},
        {"DESCRICAO", "Contendo", "ETIQUETA", CaseRule::Identical, {2}},
        {"DESCRICAO", "Contendo", "etiqueta", CaseRule::Identical, {}},
        {"DESCRICAO", "Iniciado", "caixa", CaseRule::Upper, {3}},
        {"DESCRICAO", "Iniciado", "traseiro", CaseRule::Upper, {}},
        {"DESCRICAO", "Finalizado", "traseiro", CaseRule::Upper, {1}},
        // The wildcards are plain characters: "50%" is not "50 pct", "o_n" is not "oXn".
        {"DESCRICAO", "Contendo", "50%", CaseRule::Upper, {4}},
        {"DESCRICAO", "Contendo", "o_n", CaseRule::Identical, {6}},
        {"DESCRICAO", "Contendo", "o_n", CaseRule::Lower, {6}},
        {"DESCRICAO", "Iniciado", "%", CaseRule::Upper, {}},
        {"DESCRICAO", "=", "caixa D'AGUA", CaseRule::Upper, {3}},
        {"DESCRICAO", "=", "caixa D'AGUA", CaseRule::Identical, {}},
        {"DESCRICAO", ">", "p", CaseRule::Upper, {4, 5}},
        {"DESCRICAO", "<>", "CODIGOXNOVO", CaseRule::Upper, {1, 2, 3, 4, 5, 6}},
        // Numbers compare as text on every backend.
        {"ID_LAYOUT_EXP", "=", "3", CaseRule::Identical, {3}},
        {"ID_LAYOUT_EXP", ">=", "6", CaseRule::Upper, {6, 7}},
        {"ATIVO", "Iniciado", "0", CaseRule::Upper, {3, 5}},
    };
    for (const Case& k : cases) {
        // The trace names the case, since all cases fail on the same line.
        SCOPED_TRACE(std::string(k.column) + " " + k.op + " " + k.value + " rule " +
                     std::to_string(static_cast<int>(k.rule)));
        EXPECT_EQ(filtered(k.column, k.op, QString::fromUtf8(k.value), k.rule), k.ids);
    }
}

TEST_P(SimpleSearchTest, SortingKeepsOneOrderByLineAndTheFilter) {
    SimpleSearch s(c());
    // The caller names the sort column as the suite writes it; PostgreSQL reports it folded.
    s.open(layouts(), QStringLiteral(" DESCRICAO "));
    // The blanks around the name are dropped, and the name is quoted in the spelling the database
    // reports, because a quoted name must match exactly on PostgreSQL.
    EXPECT_EQ(s.statement().lines().last(),
              QStringLiteral("ORDER BY ") + search::quoteIdentifier(field(s, "DESCRICAO")));
    // Both test plants compare text byte by byte.
    EXPECT_EQ(idsOf(s.rows()), (std::vector<int>{3, 2, 1, 5, 4, 7, 6}));

    // ATIVO = 1 leaves out rows 3 and 5. The filter is set before the sort to show that sorting
    // keeps it.
    s.filter({field(s, "ATIVO"), QStringLiteral("="), QStringLiteral("1"), CaseRule::Upper});
    s.sortBy(field(s, "ID_LAYOUT_EXP"));
    // Sorting twice by the same column neither adds a second ORDER BY line nor turns the order
    // round: the ids below still ascend.
    s.sortBy(field(s, "ID_LAYOUT_EXP"));
    EXPECT_EQ(s.statement().lines().filter(QStringLiteral("ORDER BY")).size(), 2);  // marker + 1
    EXPECT_EQ(idsOf(s.rows()), (std::vector<int>{1, 2, 4, 6, 7}));

    // A value of blanks only takes the filter away: all seven rows come back, still in id order,
    // and no bind is left over from the earlier value.
    s.filter({field(s, "ATIVO"), QStringLiteral("="), QStringLiteral("  "), CaseRule::Upper});
    EXPECT_EQ(idsOf(s.rows()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(s.binds().isEmpty());
}

TEST_P(SimpleSearchTest, RowIdInAnyCaseIsNotOffered) {
    SimpleSearch s(c());
    // The quotes keep the mixed case of "RowId" on PostgreSQL, which would fold a bare name.
    // rowid2 only begins with the same letters, so it must still be offered.
    s.open(
        QStringLiteral("SELECT ID_LAYOUT_EXP AS \"RowId\", DESCRICAO, ID_LAYOUT_EXP AS rowid2 "
                       "FROM ZELTA_VEN.LAYOUT_EXP"));
    // The hidden column stays in the result; only the list offered for filtering leaves it out.
    ASSERT_EQ(s.rows().columnCount(), 3);
    const QStringList offered = s.filterColumns();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].toUpper(), QStringLiteral("DESCRICAO"));
    EXPECT_EQ(offered[1].toUpper(), QStringLiteral("ROWID2"));
    // Positions count among all fields: the second field is still the one chosen first.
    EXPECT_EQ(search::initialColumn(s.rows().fields(), offered, 2), 0);
    // Position 3 is rowid2, which is second among the offered columns, hence index 1. Position 1
    // is the hidden RowId, so the choice falls back to index 0.
    EXPECT_EQ(search::initialColumn(s.rows().fields(), offered, 3), 1);
    EXPECT_EQ(search::initialColumn(s.rows().fields(), offered, 1), 0);
}

TEST_P(SimpleSearchTest, DatabaseErrorsCarryTheDatabaseMessageAndKeepTheList) {
    SimpleSearch s(c());
    try {
        s.open(QStringLiteral("SELECT * FROM ZELTA_VEN.TABELA_INEXISTENTE"));
        FAIL() << "a missing table opened";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("TABELA_INEXISTENTE"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    // SQLite would sort by an unknown quoted name as by a constant; no backend may.
    EXPECT_THROW(s.open(layouts(), QStringLiteral("COLUNA_INEXISTENTE")), db::DbError);

    // The same object opens normally after two failed attempts.
    s.open(layouts());
    const QString before = s.statement().text();
    // Dropped through the owner's connection, so the search still holds its rows and learns of the
    // loss only when it runs the next statement.
    plant().owner().exec(QStringLiteral("DROP TABLE ZELTA_VEN.LAYOUT_EXP"));
    try {
        s.filter({field(s, "DESCRICAO"), QStringLiteral("Contendo"), QStringLiteral("a"),
                  CaseRule::Upper});
        FAIL() << "a dropped table was searched";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("LAYOUT_EXP"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
    // A failed filter changes nothing: the statement is the one from before and the seven rows
    // stay on view.
    EXPECT_EQ(s.statement().text(), before);
    EXPECT_EQ(s.rows().rowCount(), 7);
}

INSTANTIATE_ON_BOTH_BACKENDS(SimpleSearchTest);

}  // namespace
