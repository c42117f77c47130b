// The layout's exact lines and how filter and sort edit them; the filter grammar's text and
// binds. No database: what the database makes of them is in the search tests.
#include <gtest/gtest.h>

#include <stdexcept>

#include "search/ActiveFilter.h"
#include "search/SearchFilter.h"
#include "search/SearchStatement.h"

using search::CaseRule;
using search::SearchStatement;

namespace {

const QString kCaller = QStringLiteral("SELECT ID, DESCRICAO FROM ZELTA_VEN.LAYOUT_EXP");

TEST(SearchStatementTest, LayoutsKeepTheirLinesAndEditsReplaceOnlyTheirOwn) {
    SearchStatement simple(SearchStatement::Kind::Simple, kCaller);
    EXPECT_EQ(simple.lines(), (QStringList{"SELECT * FROM (", kCaller, ")", "/* Clausula WHERE */",
                                           "/* Clausula ORDER BY */"}));

    // The second filter arrives when a tail already exists, and the last tail is set twice. Either
    // could leave a stale or doubled line if an edit inserted instead of replacing.
    simple.setFilter(QStringLiteral("WHERE A = 1"));
    simple.setTail(QStringLiteral("ORDER BY \"ID\""));
    simple.setFilter(QStringLiteral("WHERE B = 2"));
    simple.setTail(QStringLiteral("ORDER BY \"DESCRICAO\""));
    simple.setTail(QStringLiteral("ORDER BY \"DESCRICAO\""));
    EXPECT_EQ(simple.lines(),
              (QStringList{"SELECT * FROM (", kCaller, ")", "/* Clausula WHERE */", "WHERE B = 2",
                           "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    // An empty filter removes its line instead of leaving a blank one, so the two markers become
    // neighbours and the tail stays.
    simple.setFilter({});
    EXPECT_EQ(
        simple.lines().mid(3, 3),
        (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));

    // A caller's statement that happens to hold a marker text is never taken for ours.
    SearchStatement report(SearchStatement::Kind::Report, QStringLiteral("/* Clausula WHERE */"));
    report.setFilter(QStringLiteral("WHERE 1 = 1"));
    report.setTail(QStringLiteral(" AND \"ATIVO\" = 1 "));
    EXPECT_EQ(report.text(), QStringLiteral("SELECT T.*  FROM (\n/* Clausula WHERE */\n) T \n"
                                            "/* Clausula WHERE */\nWHERE 1 = 1\n"
                                            "/* Clausula ORDER BY */\n AND \"ATIVO\" = 1 "));
}

// Some PostgreSQL releases reject a derived table without an alias. The report layout already
// names its table T, so it renders unchanged on that backend too.
TEST(SearchStatementTest, OnlyPostgresGetsAnAliasForTheSimpleDerivedTable) {
    const SearchStatement simple(SearchStatement::Kind::Simple, kCaller);
    const SearchStatement report(SearchStatement::Kind::Report, kCaller);
    EXPECT_EQ(simple.render(db::Backend::Sqlite), simple.text());
    EXPECT_EQ(simple.render(db::Backend::Oracle), simple.text());
    EXPECT_EQ(simple.render(db::Backend::Postgres).split('\n').at(2), QStringLiteral(") PESQUISA"));
    // The alias exists only in the rendered text; the stored lines keep the bare ")", so later
    // edits work on the same layout for every backend.
    EXPECT_EQ(simple.lines().at(2), QStringLiteral(")"));
    EXPECT_EQ(report.render(db::Backend::Postgres), report.text());
}

TEST(SearchFilterTest, ColumnIsAlwaysAQuotedIdentifierAndTheValueAlwaysABind) {
    // A quote inside a name is doubled, so it cannot end the identifier early.
    EXPECT_EQ(search::quoteIdentifier(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));

    // The outer spaces are trimmed before the wildcards go on: "  d'agua " becomes "%d'agua%". The
    // apostrophe needs no escaping because the value is bound. The bind keeps its typed case, as
    // UPPER is applied to both sides in the SQL.
    const search::FilterCondition c = search::filterCondition(
        QStringLiteral("descricao"), QStringLiteral("Contendo"), QStringLiteral("  d'agua "),
        CaseRule::Upper, db::Backend::Postgres);
    EXPECT_EQ(c.line, QStringLiteral("WHERE UPPER(CAST(\"descricao\" AS VARCHAR(4000))) LIKE "
                                     "UPPER(:pesquisa_valor) ESCAPE '!'"));
    EXPECT_EQ(c.binds, (QVariantMap{{"pesquisa_valor", "%d'agua%"}}));

    // The operator becomes part of the SQL text, so one that is not recognised throws instead of
    // being copied in.
    EXPECT_THROW(search::predicado(QStringLiteral("= 1 OR 1"), QStringLiteral("x"), CaseRule::Upper,
                                   db::Backend::Sqlite),
                 std::invalid_argument);
}

TEST(SearchFilterTest, ComparisonPerOperatorRuleAndBackend) {
    struct Case {
        const char* op;
        const char* value;
        CaseRule rule;
        db::Backend backend;
        const char* text;
        const char* bound;
    };
    // Iniciado puts the wildcard after the value, Finalizado before it, and Contendo on both
    // sides. With "!" as the escape, "5%_!" becomes "5!%!_!!" and then gains its outer "%". GLOB
    // has no escape character, so "*", "?" and "[" are each put in brackets, while a lone "]" can
    // stay. The plain comparisons add no wildcard and only trim, as " 12 " to "12".
    const Case cases[] = {
        {"Iniciado", "ab", CaseRule::Upper, db::Backend::Sqlite,
         "LIKE UPPER(:pesquisa_valor) ESCAPE '!'", "ab%"},
        {"Finalizado", "ab", CaseRule::Lower, db::Backend::Postgres,
         "LIKE LOWER(:pesquisa_valor) ESCAPE '!'", "%ab"},
        // "%", "_" and the escape character itself are searched for as typed.
        {"Contendo", "5%_!", CaseRule::Identical, db::Backend::Postgres,
         "LIKE :pesquisa_valor ESCAPE '!'", "%5!%!_!!%"},
        // SQLite's LIKE ignores case, so the identical rule matches with GLOB there.
        {"Contendo", "a*b?[c]", CaseRule::Identical, db::Backend::Sqlite, "GLOB :pesquisa_valor",
         "*a[*]b[?][[]c]*"},
        {"Iniciado", "ab", CaseRule::Identical, db::Backend::Sqlite, "GLOB :pesquisa_valor", "ab*"},
        {"=", " 12 ", CaseRule::Identical, db::Backend::Sqlite, "= :pesquisa_valor", "12"},
        {"<=", "b", CaseRule::Upper, db::Backend::Postgres, "<= UPPER(:pesquisa_valor)", "b"},
        {"<>", "b", CaseRule::Lower, db::Backend::Oracle, "<> LOWER(:pesquisa_valor)", "b"},
    };
    for (const Case& c : cases) {
        // Names the operator and value in a failure, since all cases share the same two checks.
        SCOPED_TRACE(std::string(c.op) + " " + c.value);
        const search::Comparison got = search::predicado(
            QString::fromUtf8(c.op), QString::fromUtf8(c.value), c.rule, c.backend);
        EXPECT_EQ(got.text, QString::fromUtf8(c.text));
        EXPECT_EQ(got.binds, (QVariantMap{{"pesquisa_valor", QString::fromUtf8(c.bound)}}));
    }
}

TEST(ActiveFilterTest, ColumnGuessAndSituationLines) {
    // The text is searched without regard to case, but the guessed name comes back in upper case.
    EXPECT_EQ(search::activeColumnName({}, QStringLiteral("select x from t where ativo = 1")),
              QStringLiteral("ATIVO"));
    // A name given by the caller wins even when the statement also contains ATIVO.
    EXPECT_EQ(search::activeColumnName(QStringLiteral("SITUACAO"), QStringLiteral("... ATIVO")),
              QStringLiteral("SITUACAO"));
    EXPECT_TRUE(search::activeColumnName({}, QStringLiteral("select x from t")).isEmpty());

    // The line begins with AND, so it needs a WHERE before it. The column is quoted in exactly the
    // case given.
    EXPECT_EQ(search::situationLine(QStringLiteral("ativo"), true, false),
              QStringLiteral(" AND \"ativo\" = 1 "));
    EXPECT_EQ(search::situationLine(QStringLiteral("ativo"), false, true),
              QStringLiteral(" AND \"ativo\" = 0 "));
    EXPECT_TRUE(search::situationLine(QStringLiteral("ativo"), true, true).isEmpty());
}

}  // namespace
