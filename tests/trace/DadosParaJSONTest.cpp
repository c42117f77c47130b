// Request bodies from dataset rows: each kind's member from the values the drivers deliver, the
// defaults for a column the row lacks, member order, the invoice array, rows read from a real
// query on both backends, and the escapes undone in the schedule's text.
#include <QDate>
#include <QDateTime>
#include <nlohmann/json.hpp>

#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "db/ResultRows.h"
#include "trace/DadosParaJSON.h"
#include "trace/MapeamentoDadosParaJSON.h"
#include "trace/ReplaceHexToString.h"
#include "trace/TraceError.h"

namespace {

using namespace trace;
using Json = nlohmann::ordered_json;

// A null that still carries its type. The kind alone does not settle what a null becomes: under
// tpNumeric a null double writes "0.00" as text, while a null integer writes the bare number 0, so
// the cases need typed nulls and not an invalid QVariant.
QVariant nullOf(QMetaType::Type type) {
    return QVariant(QMetaType(type));
}

// One column, one kind and the whole body expected. The value's own type is part of the case,
// because the same kind can write different JSON for an integer, a double or a text.
struct KindCase {
    const char* name;
    QVariant value;
    TJSONTipoCampo kind;
    const char* body;  // the body of a row whose only column maps to "m"
};

// Under tpNumeric an integer stays a bare number (15 gives 15), while a double or a decimal text
// becomes quoted text with two decimals (120.5 and "98.4" give "120.50" and "98.40"). Null and
// blank dates become JSON null, not empty text. tpMoney writes no member at all, so its body is an
// empty object.
const KindCase kKinds[] = {
    {"text", QStringLiteral("Açougue \"Central\""), tpString, R"({"m":"Açougue \"Central\""})"},
    {"null text", nullOf(QMetaType::QString), tpString, R"({"m":""})"},
    {"number as text", qlonglong(1001), tpString, R"({"m":"1001"})"},
    {"integer under numeric", qlonglong(15), tpNumeric, R"({"m":15})"},
    {"int under numeric", -3, tpNumeric, R"({"m":-3})"},
    {"one decimal", 120.5, tpNumeric, R"({"m":"120.50"})"},
    {"minus one", -1.0, tpNumeric, R"({"m":"-1.00"})"},
    {"whole double", 230.0, tpNumeric, R"({"m":"230.00"})"},
    {"decimal text", QStringLiteral("98.4"), tpNumeric, R"({"m":"98.40"})"},
    {"null double", nullOf(QMetaType::Double), tpNumeric, R"({"m":"0.00"})"},
    {"null text under numeric", nullOf(QMetaType::QString), tpNumeric, R"({"m":"0.00"})"},
    {"null integer under numeric", nullOf(QMetaType::LongLong), tpNumeric, R"({"m":0})"},
    {"integer", 7, tpInteger, R"({"m":7})"},
    {"double as integer", 12.0, tpInteger, R"({"m":12})"},
    {"text as integer", QStringLiteral("42"), tpInteger, R"({"m":42})"},
    {"null integer", nullOf(QMetaType::LongLong), tpInteger, R"({"m":0})"},
    {"one", 1, tpBoolean, R"({"m":true})"},
    {"zero", 0, tpBoolean, R"({"m":false})"},
    {"null flag", nullOf(QMetaType::Int), tpBoolean, R"({"m":false})"},
    {"date", QDate(2026, 3, 2), tpDate, R"({"m":"2026-03-02"})"},
    {"date of a stamp", QDateTime(QDate(2026, 3, 2), QTime(23, 10)), tpDate,
     R"({"m":"2026-03-02"})"},
    {"date as text", QStringLiteral("02/03/2026"), tpDate, R"({"m":"2026-03-02"})"},
    {"null date", nullOf(QMetaType::QDateTime), tpDate, R"({"m":null})"},
    {"blank date", QStringLiteral("   "), tpDate, R"({"m":null})"},
    {"stamp", QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9, 123)), tpDateTime,
     R"({"m":"2026-03-02T14:05:09.123"})"},
    {"day as stamp", QDate(2026, 3, 2), tpDateTime, R"({"m":"2026-03-02T00:00:00.000"})"},
    {"null stamp", nullOf(QMetaType::QDateTime), tpDateTime, R"({"m":null})"},
    {"money", 10.5, tpMoney, R"({})"},
};

// Comparing the whole body as text, not parsed JSON, is what tells "120.50" from 120.5 and a
// missing member from a null one.
TEST(DataSetParaJSONTest, EachKindWritesItsMemberFromTheValueAsItArrived) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        // The column as PostgreSQL reports it, the mapping as the suite names it.
        const MapaDadosParaJSON mapa{{QStringLiteral("COLUNA"), QStringLiteral("m"), c.kind}};
        // The column arrives as "coluna" and the mapping says "COLUNA", so each case also depends
        // on names being matched without regard to case.
        EXPECT_EQ(DataSetParaJSON({QStringLiteral("coluna")}, {c.value}, mapa),
                  QString::fromUtf8(c.body));
    }
}

// A missing column is not the same as a null value: a missing tpNumeric gives the number 0, where
// a null double gives the text "0.00". The default comes from the kind alone, as there is no value
// whose type could decide.
TEST(DataSetParaJSONTest, AColumnTheRowLacksGivesTheKindsDefault) {
    const MapaDadosParaJSON mapa{
        {QStringLiteral("A"), QStringLiteral("texto"), tpString},
        {QStringLiteral("B"), QStringLiteral("numero"), tpNumeric},
        {QStringLiteral("C"), QStringLiteral("inteiro"), tpInteger},
        {QStringLiteral("D"), QStringLiteral("flag"), tpBoolean},
        {QStringLiteral("E"), QStringLiteral("dia"), tpDate},
        {QStringLiteral("F"), QStringLiteral("hora"), tpDateTime},
        {QStringLiteral("G"), QStringLiteral("valor"), tpMoney},
        {QStringLiteral(" "), QStringLiteral("branco"), tpString},
    };
    // None of the mapped names is in this row. The column " X" stands beside the mapping's blank
    // name " " to show that the blank one matches nothing and still writes its member with the
    // default. The tpMoney member "valor" is left out here too.
    EXPECT_EQ(DataSetParaJSON({QStringLiteral("OUTRA"), QStringLiteral(" X")}, {1, 2}, mapa),
              QStringLiteral(R"({"texto":"","numero":0,"inteiro":0,"flag":false,"dia":null,)"
                             R"("hora":null,"branco":""})"));
}

TEST(DataSetParaJSONTest, MembersFollowTheMappingNotTheColumns) {
    const MapaDadosParaJSON mapa{{QStringLiteral("Z"), QStringLiteral("z"), tpInteger},
                                 {QStringLiteral("A"), QStringLiteral("a"), tpInteger}};
    // The row gives A before Z, but the body starts with "z" because the mapping lists Z first.
    // Values are found by name, so 26 goes to "z" and 1 to "a".
    EXPECT_EQ(DataSetParaJSON({QStringLiteral("A"), QStringLiteral("Z")}, {1, 26}, mapa),
              QStringLiteral(R"({"z":26,"a":1})"));
}

// With no rows, index 0 lies past the end. The result is then an empty string, not an object
// filled with defaults, so a caller can tell that there is nothing to send.
TEST(DataSetParaJSONTest, NoRowGivesNoBody) {
    db::ResultRows empty{{QStringLiteral("PESO")}, {}};
    EXPECT_TRUE(DataSetParaJSON(empty, 0, MapaAtualizaPeso()).isEmpty());
}

TEST(DataSetParaJSONTest, TheScheduleCarriesItsInvoicesLast) {
    // The invoice numbers are integers here and come out as text, "101" and "102", because the
    // mapping's kind decides and not the column's type.
    const db::ResultRows notas{
        {QStringLiteral("CHAVE_ACESSO"), QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR"),
         QStringLiteral("SERIE")},
        {{QStringLiteral("3526"), 101, QStringLiteral("1")},
         {QStringLiteral("3527"), 102, QStringLiteral("1")}}};
    const QString array = DataSetParaJSONArray(notas, MapaNotaFiscal());
    EXPECT_EQ(array, QStringLiteral(R"([{"chave":"3526","numero":"101","serie":"1"},)"
                                    R"({"chave":"3527","numero":"102","serie":"1"}])"));

    // Only four of the schedule's columns are given, so the remaining members must come from the
    // defaults. The finished array text goes in as the last argument and ends up as one more
    // member of the object.
    const QString body = DataSetParaJSON(
        {QStringLiteral("NUMERO_ORDEM_PRODUCAO"), QStringLiteral("DATA_ABATE"),
         QStringLiteral("QUANTIDADE"), QStringLiteral("PROPRIEDADE_CIDADE")},
        {QStringLiteral("OP-77"), QDate(2026, 3, 2), 40, QStringLiteral("Três Lagoas")},
        MapaEscalaAbate(), array);
    // Json is ordered_json in this file, which keeps members in the order they were written. The
    // plain json type sorts its keys, and the checks on the first and last member would then prove
    // nothing about the body.
    const Json json = Json::parse(body.toStdString());
    // One member for each mapping entry, missing columns included, plus notas_fiscais.
    EXPECT_EQ(json.size(), MapaEscalaAbate().size() + 1);
    EXPECT_EQ(json.items().begin().key(), "nr_op");
    EXPECT_EQ(json["nr_op"], "OP-77");
    EXPECT_EQ(json["dt_abate"], "2026-03-02");
    EXPECT_EQ(json["qtde"], 40);
    EXPECT_EQ(json["faz_cidade"], "Três Lagoas");
    EXPECT_EQ(json["faz_num_sisbov"], "");
    EXPECT_TRUE(json["dt_alteracao_escala"].is_null());
    EXPECT_EQ((--json.end()).key(), "notas_fiscais");
    EXPECT_EQ(json["notas_fiscais"], Json::parse(array.toStdString()));
    // Accented letters leave as themselves, so the schedule's text needs no escapes undone.
    EXPECT_TRUE(body.contains(QStringLiteral("Três Lagoas")));
    EXPECT_EQ(ReplaceHexToString(body), body);

    // The extra text must be a JSON array. A single object, even a valid one, raises TraceError
    // instead of being put in the body.
    EXPECT_THROW(DataSetParaJSON(QStringList{}, QVariantList{}, MapaEscalaAbate(),
                                 QStringLiteral("{\"chave\":1}")),
                 TraceError);
}

// Both texts are UTF-8. The inputs are raw strings, so their backslashes reach the function as
// characters and are not resolved by the compiler.
struct HexCase {
    const char* text;
    const char* expected;
};

const HexCase kEscapes[] = {
    {R"(Jo\u00e3o \u00e9 \u00e9)", "João é é"},
    {R"(\u00C7)", "Ç"},
    {R"(\u20ac \u0141\u00f3d\u017a)", "€ Łódź"},  // beyond Latin-1: every digit counts
    {R"(\u4E2D\u6587)", "中文"},
    {R"(\ud83d\udc02 boi)", "\U0001F402 boi"},     // a surrogate pair is one character
    {R"(\u005cu0041)", "A"},                       // an escaped backslash that makes a new escape
    {R"(\u00\u00341)", "A"},                       // a digit that completes an escape before it
    {R"(C:\util \u12)", R"(C:\util \u12)"},        // not escapes: left as written
    {R"(\ud83d x \udc02)", R"(\ud83d x \udc02)"},  // halves of a pair apart: no character
    {R"(\ud83d\u0041)", R"(\ud83dA)"},
    {"sem escapes", "sem escapes"},
};

TEST(ReplaceHexToStringTest, EachEscapeBecomesTheCharacterItNames) {
    for (const HexCase& c : kEscapes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplaceHexToString(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

// Rows as the drivers deliver them: integer columns, a decimal weight, dates and nulls, with
// the names each backend reports (PostgreSQL folds the aliases to lower case).
class DataSetRowsTest : public SessionPlantTest {
  protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before the plant is used.
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PlantBuilder b(plant().owner());
        const int lot = b.lot();
        // The first carcass is tied to a weighing and the second is not, and the second's date is
        // set to null. This gives one complete row and one with a null date and a null weight.
        b.weighing(b.carcass(15, {{QStringLiteral("ID_LOTE_ABATE"), lot}}));
        b.carcass(16, {{QStringLiteral("ID_LOTE_ABATE"), lot},
                       {QStringLiteral("DATA_ABATE"), QVariant()}});
    }
    // Ordering by sequence makes row 0 the weighed carcass 15 and row 1 the carcass 16. The LEFT
    // JOIN keeps carcass 16, which has no weighing; an inner join would drop it and the null
    // weight with it.
    db::ResultRows rows() {
        db::Query q(c());
        q.exec(QStringLiteral(
            "SELECT R.DATA_ABATE, R.SEQUENCIA_ABATE AS Sequencia, 1 AS CARCACA, "
            "C.PESO1 AS peso, L.NUMERO_LOTE AS ID_LOTE_ECOTRACE "
            "FROM ZELTA_PEC.REGISTRO_ABATE R "
            "JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
            "LEFT JOIN ZELTA_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
            "ORDER BY R.SEQUENCIA_ABATE"));
        return db::readRows(q);
    }
};

TEST_P(DataSetRowsTest, TheRescueWeightBodyOfAWeighedHalf) {
    EXPECT_EQ(DataSetParaJSON(rows(), 0, MapaAtualizaPesoResgate()),
              QStringLiteral(R"({"in_dt_abate":"2026-03-02","in_nr_sequencial":15,)"
                             R"("in_nr_banda":1,"in_peso":"120.50","in_nr_lote_abate":"1001"})"));
}

// Two mapping entries may read the same column: DATA_ABATE gives both a day and a stamp, PESO both
// a numeric and a tpMoney member, the latter unwritten. The null weight gives "0.00" and not 0, so
// the null keeps its column's type on both backends.
TEST_P(DataSetRowsTest, IntegerColumnsStayIntegersAndNullsTakeTheirDefaults) {
    const MapaDadosParaJSON mapa{
        {QStringLiteral("DATA_ABATE"), QStringLiteral("dia"), tpDate},
        {QStringLiteral("DATA_ABATE"), QStringLiteral("hora"), tpDateTime},
        {QStringLiteral("SEQUENCIA"), QStringLiteral("sequencia"), tpNumeric},
        {QStringLiteral("PESO"), QStringLiteral("peso"), tpNumeric},
        {QStringLiteral("PESO"), QStringLiteral("valor"), tpMoney},
    };
    EXPECT_EQ(DataSetParaJSONArray(rows(), mapa),
              QStringLiteral(R"([{"dia":"2026-03-02","hora":"2026-03-02T00:00:00.000",)"
                             R"("sequencia":15,"peso":"120.50"},)"
                             R"({"dia":null,"hora":null,"sequencia":16,"peso":"0.00"}])"));
}

INSTANTIATE_ON_BOTH_BACKENDS(DataSetRowsTest);

}  // namespace
