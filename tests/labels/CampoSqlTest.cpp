// The text of the field-layout SELECT and the line assembly over its columns, without a
// database: the generated text is what the plants' layouts were written against.
#include <gtest/gtest.h>

#include "labels/CampoSql.h"
#include "labels/ConsultaEtiqueta.h"
#include "labels/LabelError.h"
#include "labels/LinhasEtiqueta.h"

using labels::CampoLayout;
using labels::ColunaConsulta;
using labels::ColunasConsulta;
using labels::TipoColuna;

namespace {

ColunasConsulta colunas(db::Backend backend) {
    return ColunasConsulta({{QStringLiteral("PESO"), TipoColuna::Numero},
                            {QStringLiteral("DATA_ABATE"), TipoColuna::DataHora},
                            {QStringLiteral("CRACHA"), TipoColuna::Texto},
                            {QStringLiteral("FOTO"), TipoColuna::NaoSuportado},
                            {QStringLiteral("lote"), TipoColuna::Texto}},
                           backend);
}

struct FragmentCase {
    const char* name;
    CampoLayout campo;
    const char* first;  // appended to an empty SELECT
    const char* later;  // appended after another field
};

class FragmentTest : public ::testing::TestWithParam<FragmentCase> {};

TEST_P(FragmentTest, OpensOrContinuesTheSelect) {
    const FragmentCase& c = GetParam();
    QString first;
    labels::montarCampoSQL(first, c.campo, colunas(db::Backend::Oracle));
    EXPECT_EQ(first, QString::fromUtf8(c.first));

    QString later = QStringLiteral("SELECT RPAD('A', 1) AS X1");
    labels::montarCampoSQL(later, c.campo, colunas(db::Backend::Oracle));
    EXPECT_EQ(later, QStringLiteral("SELECT RPAD('A', 1) AS X1") + QString::fromUtf8(c.later));
}

const FragmentCase kFragments[] = {
    {"FixedText",
     {3, QStringLiteral("T"), QStringLiteral("D'AGUA: "), QString(), 8},
     "SELECT RPAD('D''AGUA: ', 8) AS X3",
     "\r, RPAD('D''AGUA: ', 8) AS X3"},
    {"Number",
     {2, QStringLiteral("V"), QStringLiteral("PESO"), QStringLiteral("FM9G990D00"), 10},
     "SELECT RPAD(TRIM(TO_CHAR(\"PESO\", 'FM9G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')), 10) "
     "AS X2",
     ", RPAD(TRIM(TO_CHAR(\"PESO\", 'FM9G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')), 10) AS X2"},
    {"DateTime",
     {1, QStringLiteral("V"), QStringLiteral("DATA_ABATE"), QStringLiteral("DD/MM/YYYY"), 11},
     "SELECT RPAD(TO_CHAR(\"DATA_ABATE\" , 'DD/MM/YYYY'), 11) AS X1",
     ", RPAD(TO_CHAR(\"DATA_ABATE\" , 'DD/MM/YYYY'), 11) AS X1"},
    {"Text",
     {7, QStringLiteral("V"), QStringLiteral("CRACHA"), QString(), 12},
     "SELECT RPAD(\"CRACHA\", 12) AS X7",
     ", RPAD(\"CRACHA\", 12) AS X7"},
    {"UnsupportedAddsNothing",
     {1, QStringLiteral("V"), QStringLiteral("FOTO"), QString(), 5},
     "",
     ""},
    // The lookup ignores case as the dataset's does; Oracle gets the field's own spelling.
    {"OracleKeepsTheFieldsSpelling",
     {4, QStringLiteral("V"), QStringLiteral("LOTE"), QString(), 6},
     "SELECT RPAD(\"LOTE\", 6) AS X4",
     ", RPAD(\"LOTE\", 6) AS X4"},
};

INSTANTIATE_TEST_SUITE_P(Fields, FragmentTest, ::testing::ValuesIn(kFragments),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CampoSql, PostgresQuotesTheReportedColumnName) {
    QString sql;
    labels::montarCampoSQL(sql, {4, QStringLiteral("V"), QStringLiteral("LOTE"), QString(), 6},
                           colunas(db::Backend::Postgres));
    EXPECT_EQ(sql, QStringLiteral("SELECT RPAD(\"lote\", 6) AS X4"));
}

TEST(CampoSql, MissingColumnIsAnError) {
    QString sql;
    EXPECT_THROW(labels::montarCampoSQL(
                     sql, {1, QStringLiteral("V"), QStringLiteral("NAO_EXISTE"), QString(), 3},
                     colunas(db::Backend::Sqlite)),
                 labels::LabelError);
    EXPECT_TRUE(sql.isEmpty());
}

// The width is pasted into the SELECT: only a whole number may get there.
TEST(CampoSql, WidthsAreWholeNumbersOrTheFieldIsRefused) {
    const auto fixed = [](const QVariant& width) {
        QString sql;
        labels::montarCampoSQL(sql, {1, QStringLiteral("T"), QStringLiteral("A"), QString(), width},
                               colunas(db::Backend::Sqlite));
        return sql;
    };
    EXPECT_EQ(fixed(8.0), QStringLiteral("SELECT RPAD('A', 8) AS X1"));
    EXPECT_EQ(fixed(QStringLiteral(" 12 ")), QStringLiteral("SELECT RPAD('A', 12) AS X1"));
    EXPECT_EQ(fixed(qint64(-1)), QStringLiteral("SELECT RPAD('A', -1) AS X1"));
    for (const QVariant& bad : {QVariant(QStringLiteral("5) AS X1, (SELECT SENHA FROM USUARIOS")),
                                QVariant(5.5), QVariant(QStringLiteral("abc")),
                                QVariant(QStringLiteral("1e3")), QVariant(), QVariant(1e300)}) {
        try {
            fixed(bad);
            ADD_FAILURE() << "took width " << bad.toString().toStdString();
        } catch (const labels::LabelError& e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("A largura do campo 'A' do layout não é um número inteiro: ")))
                << e.message().toStdString();
        }
    }
}

TEST(CampoSql, ClosingTheSelectAddsAnAliasOnPostgresOnly) {
    const QString q = QStringLiteral("SELECT 1 ORIGEM FROM DUAL");
    EXPECT_EQ(labels::fecharCampoSQL(QString(), q, db::Backend::Oracle),
              QStringLiteral("SELECT NULL LINHA FROM (SELECT 1 ORIGEM FROM DUAL)"));
    EXPECT_EQ(
        labels::fecharCampoSQL(QStringLiteral("SELECT RPAD('A', 1) AS X1"), q, db::Backend::Sqlite),
        QStringLiteral("SELECT RPAD('A', 1) AS X1   FROM (SELECT 1 ORIGEM FROM DUAL)"));
    EXPECT_EQ(labels::fecharCampoSQL(QString(), q, db::Backend::Postgres),
              QStringLiteral("SELECT NULL LINHA FROM (SELECT 1 ORIGEM FROM DUAL) ETIQUETA"));
}

TEST(CampoSql, PiecesFilterKeepsItsTextAndRefusesAnythingButNumbers) {
    EXPECT_EQ(labels::consultaPorPecas(QStringLiteral("SELECT 1 ORIGEM FROM DUAL"),
                                       QStringLiteral("1,3")),
              QStringLiteral("SELECT T.*                                          FROM ("
                             "SELECT 1 ORIGEM FROM DUAL ) T            WHERE ORIGEM IN (1,3)"
                             "      "));
    for (const char* bad : {"1) OR (1=1", "1,", "", "A"})
        EXPECT_THROW(labels::consultaPorPecas(QStringLiteral("SELECT 1"), QString::fromUtf8(bad)),
                     labels::LabelError)
            << bad;
}

TEST(LinhasEtiqueta, GroupsColumnsIntoLinesAndLaterRowsStartEmpty) {
    // Two lines of two fields; the data layer may suffix repeated aliases.
    const QStringList cols = {QStringLiteral("X1"), QStringLiteral("X1_1"), QStringLiteral("X2"),
                              QStringLiteral("X2_1")};
    const std::vector<QStringList> rows = {
        {QStringLiteral("  A "), QStringLiteral("B  "), QStringLiteral("C "), QStringLiteral("D ")},
        {QStringLiteral("E "), QStringLiteral("F "), QStringLiteral("\tG"), QString()}};
    const std::vector<QStringList> expected = {
        {QStringLiteral("A B"), QStringLiteral("C D")},
        {QString(), QStringLiteral("E F"), QStringLiteral("G")}};
    EXPECT_EQ(labels::montarLinhas(cols, rows), expected);
}

TEST(LinhasEtiqueta, OneGroupPrintsOneLinePerRowWithoutGaps) {
    const std::vector<QStringList> rows = {{QString()}, {QString()}, {QString()}};
    const std::vector<QStringList> expected(3, QStringList{QString()});
    EXPECT_EQ(labels::montarLinhas({QStringLiteral("LINHA")}, rows), expected);
    EXPECT_EQ(labels::grupoDaColuna(QStringLiteral("X10_2")), QStringLiteral("X10"));
}

}  // namespace
