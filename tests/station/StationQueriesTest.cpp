// What the station reads at start-up and at each badge: the line's storage plan, the last badge
// and classification of the day, the typing permission, the drop-down lists, the
// workstation's printer row, and the slaughter record a badge names.
#include <QSet>

#include "SessionPlantTest.h"
#include "db/EditableRecord.h"
#include "db/Query.h"
#include "station/ReferenceQueries.h"
#include "station/StationQueries.h"

namespace {

// The date is fixed, so the windows counted back from it (ten days for the storage plan, one day
// for the defaults) fall on the same dates whenever the tests run.
const QDate kDay(2026, 3, 5);

// A null that still has the type Int, for columns a test wants stored as SQL NULL. It differs from
// a plain QVariant(), which has no type at all and stands below for a record without a species.
QVariant null() {
    return QVariant(QMetaType(QMetaType::Int));
}

// Every test starts from the same two-company plant and adds the rows its question needs. Rows are
// written through plant().owner(), while the station's functions are called with c(), so an answer
// comes from what the database holds and not from objects of the test. The ids set up here are
// referred to by number throughout the tests.
class StationQueriesTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here. Without the check the inserts below would run on a plant that was not
        // set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Company 1's line follows a storage plan, company 2's says nothing. Lot 10 goes to
        // destination 7, lot 11 has no destination, lot 20 is company 2's.
        exec("INSERT INTO ZELTA_PEC.PARAMETROS (CODIGO_EMPRESA) VALUES (1), (2)");
        exec(
            "INSERT INTO ZELTA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, "
            "UTILIZA_PLANO_ARMAZENAGEM) VALUES (1, 1, 1), (2, 2, NULL)");
        exec(
            "INSERT INTO ZELTA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
            "ID_LINHA_PRODUCAO) VALUES (1, 1, 1), (2, 2, 2)");
        exec(
            "INSERT INTO ZELTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
            "SEQUENCIA, ID_DESTINO_ABATE) VALUES (10, 1, 501, 3, 7), (11, 1, 502, 4, NULL), "
            "(20, 2, 601, 1, 7)");
        // The two destinations differ in every column, so a test can tell from a single value
        // which of them a record was joined to.
        exec(
            "INSERT INTO ZELTA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, EXIGENCIA_CRONOLOGIA, "
            "MES_MININO_CRONOLOGIA, MES_MAXIMO_CRONOLOGIA, MOTIVO_DESCLASS_CRONOLOGIA) "
            "VALUES (7, 'MI', 1, 0, 30, 'IDADE-MI'), (8, 'UE', 0, 12, 24, 'IDADE-UE')");
        // TOURO is inactive and BUBALINO has no gender; these two rows carry the edge cases of the
        // species and age lists. VACA and NOVILHA share gender 2, but only VACA was bought for lot
        // 10.
        exec(
            "INSERT INTO ZELTA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO, SEXO, "
            "ID_GENERO) VALUES (1, 'BOI', 1, 'M', 1), (2, 'VACA', 1, 'F', 2), "
            "(3, 'NOVILHA', 1, 'F', 2), (4, 'TOURO', 0, 'M', 1), (5, 'BUBALINO', 1, 'M', NULL)");
        // The purchase order of lots 10 and 11 bought oxen, cows and (inactive) bulls.
        exec(
            "INSERT INTO ZELTA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, "
            "ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO) VALUES (1, 1, 1), (2, 1, 2), (3, 1, 4), "
            "(4, 2, 3)");
    }

    void exec(const char* sql) { plant().owner().exec(QString::fromUtf8(sql)); }

    // Inserts a row; slaughter records default to company 1, lot 10 and kDay.
    void insert(const char* table, QVariantMap values) {
        // The map is taken by value, so filling it leaves the caller's alone. A column the caller
        // gave is put back unchanged, even when its value is null; only a missing one receives the
        // default.
        if (QLatin1String(table) == QLatin1String("ZELTA_PEC.REGISTRO_ABATE")) {
            values.insert(QStringLiteral("CODIGO_EMPRESA"), values.value("CODIGO_EMPRESA", 1));
            values.insert(QStringLiteral("ID_LOTE_ABATE"), values.value("ID_LOTE_ABATE", 10));
            values.insert(QStringLiteral("DATA_ABATE"), values.value("DATA_ABATE", kDay));
        }
        // The column list and the placeholders are both made from the map's sorted keys, so they
        // always stand in the same order. CRACHA and ID_IDADE, for example, give "CRACHA,ID_IDADE"
        // and ":CRACHA,:ID_IDADE". The values themselves are bound by name.
        QStringList binds;
        for (const QString& column : values.keys())
            binds << QLatin1Char(':') + column;
        plant().owner().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(QLatin1String(table), values.keys().join(QLatin1Char(',')),
                                      binds.join(QLatin1Char(','))),
                             values);
    }

    // Reads the stored value straight from the table, past the record object under test, so a
    // change that stayed in memory is not taken for a saved one. The column name becomes part of
    // the SQL text, since a bind can only carry a value.
    QVariant recordColumn(int id, const char* column) {
        return db::scalar(plant().owner(),
                          QStringLiteral("SELECT %1 FROM ZELTA_PEC.REGISTRO_ABATE "
                                         "WHERE ID_REGISTRO_ABATE = :id")
                              .arg(QLatin1String(column)),
                          {{QStringLiteral("id"), id}});
    }

    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // contents.
    static QStringList texts(const ReferenceList& list) {
        QStringList out;
        for (const QVariantMap& row : list.rows())
            out << row.value(list.textColumn()).toString();
        return out;
    }
};

// The plan is looked up through the records slaughtered, not through the line table alone: with
// lines present but no record, the answer is 0. The same 0 stands for a record too old, an empty
// plan and an unknown company, so callers cannot tell these apart.
TEST_P(StationQueriesTest, StoragePlanIsThatOfTheCompanysLineSlaughteringInTheLastTenDays) {
    EXPECT_EQ(station::storagePlanOfLine(c(), 1, kDay), 0);  // nothing slaughtered yet
    // Ten days before 5 March is 23 February, the oldest day that still counts. Asking for 6 March
    // moves the window on by one day and leaves this record out.
    insert("ZELTA_PEC.REGISTRO_ABATE",
           {{"ID_REGISTRO_ABATE", 1}, {"DATA_ABATE", kDay.addDays(-10)}});
    // Company 2 did slaughter on the day, so its 0 below comes from the NULL on its line and not
    // from a lack of records.
    insert("ZELTA_PEC.REGISTRO_ABATE",
           {{"ID_REGISTRO_ABATE", 2}, {"CODIGO_EMPRESA", 2}, {"ID_LOTE_ABATE", 20}});
    EXPECT_EQ(station::storagePlanOfLine(c(), 1, kDay), 1);
    EXPECT_EQ(station::storagePlanOfLine(c(), 1, kDay.addDays(1)), 0);  // eleven days back
    EXPECT_EQ(station::storagePlanOfLine(c(), 2, kDay), 0);             // empty on the line
    // Company 3 has neither a line nor a record; that gives 0 and not an error.
    EXPECT_EQ(station::storagePlanOfLine(c(), 3, kDay), 0);
}

// The last two arguments of lastBadge are the company and whether to keep to it. With false, the
// badges of all companies form one series and the company number no longer narrows the search.
TEST_P(StationQueriesTest, LastBadgeIsTheHighestClassifiedSequenceOfThisKindOfTerminal) {
    // The helper writes the date and user of a classification but leaves CLASSIFICADO unset, so
    // the badges are found without that flag. Company 2's record keeps the default lot 10 of
    // company 1, which shows that the company is taken from the record and not from its lot.
    const auto classified = [this](int id, const char* cracha, int seq, int dif, int empresa,
                                   const QVariant& usuario = QStringLiteral("OPERADOR")) {
        // The sequence doubles as the minute of the classification time, so time and sequence rise
        // together; it has to stay below 60 for QTime to be valid.
        insert("ZELTA_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", id},
                                            {"CRACHA", QString::fromUtf8(cracha)},
                                            {"SEQUENCIA_ABATE", seq},
                                            {"CODIGO_EMPRESA", empresa},
                                            {"CLASSIFICADO_DIF", dif},
                                            {"DATA_CLASSIFICACAO", QDateTime(kDay, QTime(7, seq))},
                                            {"USUARIO_CLASSIFICACAO", usuario}});
    };
    classified(1, "0010/10", 10, 0, 1);
    classified(2, "0011/11", 11, 1, 1);  // DIF terminal
    // Sequence 12 is higher than 10 and has a date, but without a user it does not count as
    // classified.
    classified(3, "0012", 12, 0, 1, null());
    classified(4, "0014/14", 14, 0, 2);  // another company
    insert("ZELTA_PEC.REGISTRO_ABATE",   // not classified
           {{"ID_REGISTRO_ABATE", 5}, {"CRACHA", QStringLiteral("0015")}, {"SEQUENCIA_ABATE", 15}});

    // Of the five records, 11 is from the other kind of terminal, 12 has no user, 14 is another
    // company's and 15 is unclassified. That leaves 10, and its badge "0010/10" comes back without
    // the slash and what follows it.
    EXPECT_EQ(station::lastBadge(c(), kDay, false, 1, true), QStringLiteral("0010"));
    EXPECT_EQ(station::lastBadge(c(), kDay, false, 1, false), QStringLiteral("0014"));
    EXPECT_EQ(station::lastBadge(c(), kDay, true, 1, true), QStringLiteral("0011"));
    // No match gives an empty optional, not an empty badge text.
    EXPECT_EQ(station::lastBadge(c(), kDay.addDays(1), false, 1, true), std::nullopt);
    // Company 2's only classified record is not from a DIF terminal, so the kind of terminal and
    // the company must both match.
    EXPECT_EQ(station::lastBadge(c(), kDay, true, 2, true), std::nullopt);
}

// The day decides before the sequence does: any classified carcass of today wins over all of
// yesterday's, and nothing older is looked at. Records are added in steps so that each new one
// could change the answer if a condition were dropped.
TEST_P(StationQueriesTest, DefaultsComeFromTodaysLastClassifiedCarcassElseYesterdays) {
    // Each id is the record number times ten plus a digit for its column, so a value names its
    // origin: 24 is the quality of record 2, 51 the species of record 5. A mix of columns from two
    // records would show at once.
    const auto carcass = [this](int id, const QDate& day, int seq, int classificado, int empresa) {
        insert("ZELTA_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", id},
                                            {"DATA_ABATE", day},
                                            {"SEQUENCIA_ABATE", seq},
                                            {"CLASSIFICADO", classificado},
                                            {"CODIGO_EMPRESA", empresa},
                                            {"ID_ESPECIE", id * 10 + 1},
                                            {"ID_TIPIFICACAO_CARCACA", id * 10 + 2},
                                            {"ID_TIPIFICACAO", id * 10 + 3},
                                            {"ID_QUALIDADE", id * 10 + 4},
                                            {"ID_IDADE", id * 10 + 5}});
    };
    const QDate yesterday = kDay.addDays(-1);
    EXPECT_FALSE(station::lastClassifiedDefaults(c(), kDay, 1, true).has_value());

    // This has the highest sequence of all, so it would win if the search went by sequence without
    // a limit on the day.
    carcass(1, yesterday.addDays(-1), 90, 1, 1);  // two days back: never used
    carcass(2, yesterday, 40, 1, 1);
    carcass(3, yesterday, 41, 0, 1);
    carcass(4, kDay, 50, 0, 1);
    carcass(5, kDay, 60, 1, 2);  // today, but another company's
    // Today offers nothing for company 1: record 4 is unclassified and record 5 belongs to company
    // 2. The search falls back to yesterday, where 41 is unclassified and 40, record 2, remains.
    std::optional<station::ClassificationDefaults> d =
        station::lastClassifiedDefaults(c(), kDay, 1, true);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->especie.toInt(), 21);
    EXPECT_EQ(d->tipificacaoCarcaca.toInt(), 22);
    EXPECT_EQ(d->tipificacao.toInt(), 23);
    EXPECT_EQ(d->qualidade.toInt(), 24);
    EXPECT_EQ(d->idade.toInt(), 25);
    // The lot was not given to the helper; 10 is the default that insert() fills in, and it is
    // read from the same record as the ids.
    EXPECT_EQ(d->lote.toInt(), 10);
    // One numbering for all companies: today's classification of company 2 counts.
    d = station::lastClassifiedDefaults(c(), kDay, 1, false);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->especie.toInt(), 51);

    carcass(6, kDay, 30, 1, 1);  // today's, although yesterday's sequence was higher
    d = station::lastClassifiedDefaults(c(), kDay, 1, true);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->especie.toInt(), 61);
}

// The permission is granted by the value 1 alone. DORA's 2 shows that a nonzero number is not
// enough, and ZECA, who has no row, is refused like a user whose permission is 0 or NULL.
TEST_P(StationQueriesTest, TypingBadgesNeedsThePermissionSetToOne) {
    exec(
        "INSERT INTO ZELTA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, "
        "PERMITE_DIGIT_MANUAL_CRACHA) VALUES (1, 'ANA', 1), (2, 'BETO', 0), (3, 'CAIO', NULL), "
        "(4, 'DORA', 2)");
    EXPECT_TRUE(station::mayTypeBadges(c(), QStringLiteral("ANA")));
    for (const char* user : {"BETO", "CAIO", "DORA", "ZECA"})
        EXPECT_FALSE(station::mayTypeBadges(c(), QString::fromUtf8(user))) << user;
}

// Two settings act independently: the company's parameter chooses between the purchased species
// and all species, and confirm decides whether the sex narrows that choice. Inactive species are
// left out either way, so TOURO never appears although the order of lot 10 includes it.
TEST_P(StationQueriesTest, SpeciesAreTheLotsPurchasedOnesUnlessTheCompanyTakesAny) {
    struct Case {
        const char* naoNegociado;  // ABATE_GENERO_NAO_NEGOCIADO
        // With 0 the sex is ignored: the first case passes "M" and still gets VACA. With 1 only
        // species of that sex stay, which cuts BOI from the second case.
        int confirm;
        const char* sexo;
        QStringList expected;
    } const cases[] = {
        {"NULL", 0, "M", {QStringLiteral("BOI"), QStringLiteral("VACA")}},
        {"0", 1, "F", {QStringLiteral("VACA")}},
        {"1",
         0,
         "M",
         {QStringLiteral("BOI"), QStringLiteral("BUBALINO"), QStringLiteral("NOVILHA"),
          QStringLiteral("VACA")}},
        {"1", 1, "F", {QStringLiteral("NOVILHA"), QStringLiteral("VACA")}},
    };
    // One list is opened again for each case, so rows left over from the case before would show in
    // the comparison.
    ReferenceList list;
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.naoNegociado << " confirm " << k.confirm);
        // The value is placed in the SQL text because the cases include the word NULL, which then
        // reaches the database as a real null. It gives the same list as 0 would, the purchased
        // species only.
        plant().owner().exec(QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET "
                                            "ABATE_GENERO_NAO_NEGOCIADO = %1 WHERE "
                                            "CODIGO_EMPRESA = 1")
                                 .arg(QLatin1String(k.naoNegociado)));
        station::openSpecies(list, c(), 1, 10, k.confirm, QString::fromUtf8(k.sexo));
        EXPECT_EQ(texts(list), k.expected);
        // An opened list stands on its first row, whatever row it stood on before.
        EXPECT_EQ(list.current(), 0);
    }
    // The list still holds the last case, NOVILHA and VACA. The search goes by key and not by
    // position, so 3 finds the first row.
    ASSERT_TRUE(list.locate(3));  // keyed by ID_ESPECIE_GADO
    EXPECT_EQ(list.text(), QStringLiteral("NOVILHA"));
}

// openAges takes a species and finds its gender itself. A gender without linked bands, a species
// without a gender and no species at all each lead to the full list, so the operator is never left
// with an empty one.
TEST_P(StationQueriesTest, AgesAreThoseOfTheSpeciesGenderOrAllWhenItHasNone) {
    // Band 3 is inserted before band 2, so the expected order cannot come from the order of
    // insertion.
    exec(
        "INSERT INTO ZELTA_PEC.IDADE (ID_IDADE, DESCRICAO, MESES_INICIO, MESES_FIM) VALUES "
        "(1, '0-12', 0, 12), (3, '25-36', 25, 36), (2, '13-24', 13, 24)");
    exec("INSERT INTO ZELTA_PEC.GENERO_IDADE (ID_GENERO, ID_IDADE) VALUES (1, 1), (1, 2)");
    const QStringList all{QStringLiteral("0-12"), QStringLiteral("13-24"), QStringLiteral("25-36")};
    ReferenceList ages;
    station::openAges(ages, c(), 1);  // gender 1: linked bands only
    EXPECT_EQ(texts(ages), (QStringList{QStringLiteral("0-12"), QStringLiteral("13-24")}));
    station::openAges(ages, c(), 2);  // gender 2 has no links
    EXPECT_EQ(texts(ages), all);
    station::openAges(ages, c(), 5);  // species without gender
    EXPECT_EQ(texts(ages), all);
    // The untyped QVariant has to be accepted too and not be looked up as species 0.
    station::openAges(ages, c(), QVariant());  // no species on the record
    EXPECT_EQ(texts(ages), all);
    // Columns beyond the shown text can be read from the located row; band 2 covers months 13 to
    // 24.
    ASSERT_TRUE(ages.locate(2));
    EXPECT_EQ(ages.value(QStringLiteral("MESES_FIM")).toInt(), 24);
}

// The source tables do not follow the function names: openDestinations reads TIPIFICACAO_GADO, and
// openTypifications reads TIPIFICACAO_CARCACA. The DESTINO_ABATE rows from SetUp therefore do not
// appear in the first list.
TEST_P(StationQueriesTest, DropDownListsOfferActiveRowsUnderTheirKeys) {
    exec(
        "INSERT INTO ZELTA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO, "
        "SIGLA, ATIVO) VALUES (1, 'EXPORTACAO', 0, 'EX', 1), (2, 'ANTIGO', 0, 'AN', 0), "
        "(3, 'MERCADO', 2.5, 'MI', 1)");
    exec(
        "INSERT INTO ZELTA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO, "
        "ID_CLASSIFICACAO, ATIVO) VALUES (1, 'MAGRA', 1, 1), (2, 'ESCASSA', 2, 0)");
    // A NULL in ATIVO counts as inactive, the same as 0, so RETILINEA is not offered.
    exec(
        "INSERT INTO ZELTA_PEC.TIPIFICACAO_CARCACA (ID_TIPIFICACAO_CARCACA, DESCRICAO, ATIVO) "
        "VALUES (1, 'CONVEXA', 1), (2, 'RETILINEA', NULL)");
    // The codes run against the ids: HEM has the lower id, yet ABC must come first. The list is
    // sorted by code and shows the code, not the description.
    exec(
        "INSERT INTO ZELTA_PEC.OCORRENCIA_QUALIDADE (ID_OCORRENCIA_QUALIDADE, CODIGO, "
        "DESCRICAO) VALUES (7, 'HEM', 'HEMATOMA'), (8, 'ABC', 'ABCESSO')");
    ReferenceList destinos;
    ReferenceList qualidades;
    ReferenceList tipificacoes;
    ReferenceList ocorrencias;
    station::openDestinations(destinos, c());
    station::openQualities(qualidades, c());
    station::openTypifications(tipificacoes, c());
    station::openOccurrences(ocorrencias, c());

    EXPECT_EQ(texts(destinos),
              (QStringList{QStringLiteral("EXPORTACAO"), QStringLiteral("MERCADO")}));
    ASSERT_TRUE(destinos.locate(3));
    EXPECT_EQ(destinos.value(QStringLiteral("SIGLA")).toString(), QStringLiteral("MI"));
    // The discount has a fraction, so reading it as a whole number on either database would fail
    // here.
    EXPECT_DOUBLE_EQ(destinos.value(QStringLiteral("DESCONTO")).toDouble(), 2.5);
    // Qualities are all offered: an old grade may still come from the automatic grading.
    EXPECT_EQ(texts(qualidades), (QStringList{QStringLiteral("ESCASSA"), QStringLiteral("MAGRA")}));
    ASSERT_TRUE(qualidades.locate(2));
    EXPECT_EQ(qualidades.value(QStringLiteral("ID_CLASSIFICACAO")).toInt(), 2);
    EXPECT_EQ(texts(tipificacoes), QStringList{QStringLiteral("CONVEXA")});
    EXPECT_EQ(tipificacoes.key().toInt(), 1);
    EXPECT_EQ(texts(ocorrencias), (QStringList{QStringLiteral("ABC"), QStringLiteral("HEM")}));
    // The key is read without locating a row first; it is that of ABC, the first row after
    // sorting, although 7 is the lower id.
    EXPECT_EQ(ocorrencias.key().toInt(), 8);
}

// Storing the first port must leave the rest of the row as it was, except for a printer count that
// is still empty. Each case therefore reads the row, stores a port and reads it again.
TEST_P(StationQueriesTest, PrinterRowOfTheWorkstationAndItsFirstPort) {
    exec(
        "INSERT INTO ZELTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, ESTACAO, CODIGO_EMPRESA, "
        "QTDE_IMPRESSORAS_ESTACAO, PORTA_IMPRESSORA_1, PORTA_IMPRESSORA_2) VALUES "
        "(1, 'CLASSIF-01', 1, NULL, NULL, 'LPT2'), (2, 'CLASSIF-02', 1, 2, NULL, NULL), "
        "(3, 'CLASSIF-03', 2, 1, 'PRN', NULL)");
    // CLASSIF-03 exists, but under company 2. The name of the workstation alone is not enough, and
    // a wrong company gives the same empty answer as an unknown workstation.
    EXPECT_FALSE(station::readPrinterRow(c(), 1, QStringLiteral("CLASSIF-03")).has_value());
    EXPECT_FALSE(station::readPrinterRow(c(), 1, QStringLiteral("CLASSIF-09")).has_value());

    struct Case {
        const char* estacao;
        const char* porta;
        // The NULL count of CLASSIF-01 becomes 1 once a port is stored, while the 2 of CLASSIF-02
        // stays 2.
        int countAfter;
        const char* secondPort;
    } const cases[] = {{"CLASSIF-01", "PRN", 1, "LPT2"}, {"CLASSIF-02", "TSPRN", 2, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.estacao);
        const std::optional<station::PrinterRow> row =
            station::readPrinterRow(c(), 1, QString::fromUtf8(k.estacao));
        ASSERT_TRUE(row.has_value());
        // A NULL port is read as an empty text, so the caller has only one kind of missing port to
        // check.
        EXPECT_TRUE(row->portaImpressora1.isEmpty());
        EXPECT_EQ(row->portaImpressora2, QString::fromUtf8(k.secondPort));
        station::storeFirstPrinterPort(c(), *row, QString::fromUtf8(k.porta));
        const std::optional<station::PrinterRow> stored =
            station::readPrinterRow(c(), 1, QString::fromUtf8(k.estacao));
        ASSERT_TRUE(stored.has_value());
        // The id shows that the existing row was updated and that no second one was added for the
        // workstation.
        EXPECT_EQ(stored->idParametroBalanca.toInt(), row->idParametroBalanca.toInt());
        EXPECT_EQ(stored->portaImpressora1, QString::fromUtf8(k.porta));
        EXPECT_EQ(stored->qtdeImpressorasEstacao.toInt(), k.countAfter);
        EXPECT_EQ(stored->portaImpressora2, QString::fromUtf8(k.secondPort));
    }
}

// Adds the badge lookup to the plant of the base class. record() writes carcasses and find() reads
// them into the single member rec, so the tests also cover what happens when one record object is
// loaded again and again.
class SlaughterRecordTest : public StationQueriesTest {
  protected:
    // The id also serves as the slaughter sequence, and a and b are the classified flags of the
    // two halves. Further columns come through more; the named arguments overwrite the same keys
    // in it.
    void record(int id, const char* cracha, const QVariant& a, const QVariant& b,
                QVariantMap more = {}) {
        more.insert(QStringLiteral("ID_REGISTRO_ABATE"), id);
        more.insert(QStringLiteral("CRACHA"), QString::fromUtf8(cracha));
        more.insert(QStringLiteral("SEQUENCIA_ABATE"), id);
        more.insert(QStringLiteral("CLASSIFICADO"), a);
        more.insert(QStringLiteral("CLASSIFICADO_BANDA_B"), b);
        insert("ZELTA_PEC.REGISTRO_ABATE", more);
    }
    // Company 1 and kDay are fixed here, so records of another company or day can only be missed.
    // The band text is "A", "B" or "AB", the last asking for both halves.
    bool find(const QString& key, const char* banda, bool writesAge = false) {
        return station::findSlaughterRecord(
            c(), rec, kDay, 1, key, station::Band::orBoth(QString::fromUtf8(banda)), writesAge);
    }
    db::EditableRecord rec;
};

// A half is open when its flag is NULL or 0. Asking for "AB" needs both halves open, so record 2,
// with only B left, is found for "B" but not for "AB".
TEST_P(SlaughterRecordTest, BadgeFindsTheDaysRecordOfTheCompanyWhoseBandIsOpen) {
    record(1, "0001", null(), null());
    record(2, "0002", 1, 0);  // half A classified: the database made it 0002/2
    record(3, "0003", 0, 1);
    record(4, "0004", 1, 1);
    record(5, "0005", null(), null(), {{"CODIGO_EMPRESA", 2}, {"ID_LOTE_ABATE", 20}});
    record(6, "0006", null(), null(), {{"DATA_ABATE", kDay.addDays(-1)}});
    // The key matches the start of the badge: "0007" finds "00071", while "0071", which stands
    // inside it, finds nothing. An empty key starts every badge, yet it must find none.
    record(7, "00071", 0, 0);
    struct Case {
        const char* key;
        const char* banda;
        int expected;  // record id, 0 for none
    } const cases[] = {
        {"0001", "A", 1},  {"0001", "B", 1},  {"0001", "AB", 1}, {"0002", "A", 0},
        {"0002", "B", 2},  {"0002", "AB", 0}, {"0003", "A", 3},  {"0003", "B", 0},
        {"0003", "AB", 0}, {"0004", "A", 0},  {"0004", "B", 0},  {"0005", "AB", 0},
        {"0006", "AB", 0}, {"0007", "AB", 7}, {"0071", "AB", 0}, {"", "AB", 0},
    };
    for (const Case& k : cases) {
        // The miss cases follow hits on the same rec, so a lookup that failed without clearing it
        // would show the previous carcass.
        SCOPED_TRACE(::testing::Message() << k.key << " " << k.banda);
        const bool found = find(QString::fromUtf8(k.key), k.banda);
        EXPECT_EQ(found, k.expected != 0);
        // A miss leaves nothing behind from the previous badge.
        EXPECT_EQ(rec.isEmpty(), k.expected == 0);
        if (found) {
            EXPECT_EQ(rec.value(QStringLiteral("ID_REGISTRO_ABATE")).toInt(), k.expected);
        }
    }
}

// Destination and chronology rule are chosen in opposite order. The record's final destination
// comes before the lot's for ID_DESTINO_ABATE, but the lot's comes first for the chronology, so
// the two can belong to different destinations.
TEST_P(SlaughterRecordTest, RecordCarriesItsLotSpeciesAndDestinationRule) {
    record(1, "0001", null(), null(), {{"ID_ESPECIE", 2}});
    // Lot 10 points to destination 7 and the record to 8: the id is 8, while the rule is still
    // "IDADE-MI" from 7.
    record(2, "0002", null(), null(), {{"PROCEDENCIA_FINAL", 8}});
    // Lot 11 has no destination, so here both the id and the rule come from 8.
    record(3, "0003", null(), null(), {{"ID_LOTE_ABATE", 11}, {"PROCEDENCIA_FINAL", 8}});
    struct Case {
        const char* key;
        int lote;
        int destino;
        const char* motivo;  // chronology of the lot's destination, else the final one
        // A record without a species is still found and has an empty description; the missing
        // species must not drop the record from the result.
        const char* especie;
    } const cases[] = {
        {"0001", 501, 7, "IDADE-MI", "VACA"},
        {"0002", 501, 8, "IDADE-MI", ""},
        {"0003", 502, 8, "IDADE-UE", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        ASSERT_TRUE(find(QString::fromUtf8(k.key), "AB"));
        EXPECT_EQ(rec.value(QStringLiteral("NUMERO_LOTE")).toInt(), k.lote);
        EXPECT_EQ(rec.value(QStringLiteral("ID_DESTINO_ABATE")).toInt(), k.destino);
        EXPECT_EQ(rec.value(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA")).toString(),
                  QString::fromUtf8(k.motivo));
        EXPECT_EQ(rec.value(QStringLiteral("DESCRICAO_ESPECIE")).toString(),
                  QString::fromUtf8(k.especie));
    }
    // The record still holds the last case, badge 0003, so the limits are those of destination 8.
    // SEQUENCIA is the 4 of lot 11, not the slaughter sequence 3 of the record.
    EXPECT_EQ(rec.value(QStringLiteral("MES_MININO_CRONOLOGIA")).toInt(), 12);
    EXPECT_EQ(rec.value(QStringLiteral("MES_MAXIMO_CRONOLOGIA")).toInt(), 24);
    EXPECT_EQ(rec.value(QStringLiteral("SEQUENCIA")).toInt(), 4);
    EXPECT_EQ(rec.value(QStringLiteral("DATA_ABATE")).toDate(), kDay);

    // Every column the station works with, named alike on every database.
    const QStringList columns = rec.columns();
    // The comparison is case-sensitive, so a database that returned its column names in lower case
    // would fail here.
    for (const char* column : {"ID_REGISTRO_ABATE",
                               "ID_LOTE_ABATE",
                               "NUMERO_LOTE",
                               "SEQUENCIA",
                               "SEQUENCIA_ABATE",
                               "DATA_ABATE",
                               "CRACHA",
                               "ID_ESPECIE",
                               "ID_TIPIFICACAO",
                               "ID_TIPIFICACAO_B",
                               "ID_QUALIDADE",
                               "ID_QUALIDADE_B",
                               "ID_TIPIFICACAO_CARCACA",
                               "ID_IDADE",
                               "CLASSIFICADO",
                               "CLASSIFICADO_BANDA_B",
                               "CLASSIFICADO_DIF",
                               "CLASSIFICADO_DIF_BANDA_B",
                               "USUARIO_CLASSIFICACAO",
                               "USUARIO_CLASS_BANDA_B",
                               "DATA_CLASS_BANDA_B",
                               "ULTIMA_BANDA_CLASSIFICADA",
                               "SEQUENCIA_CLASSIFICACAO",
                               "ID_ENDERECO_ALMOXARIFADO",
                               "ID_ENDERECO_ALMOXARIFADO_B",
                               "PROCEDENCIA_CLASSFINAL",
                               "PROCEDENCIA_CLASSFINAL_B",
                               "ID_CLASSIFICACAO_AUTO",
                               "ID_CLASSIFICACAO_AUTO_B",
                               "ID_CARCACA_PESAGEM",
                               "ID_NOMENCLATURA_ABATE",
                               "ID_RACA",
                               "NUMERO_BRINCO",
                               "MOTIVO_DESCLASSIFICACAO",
                               "ID_DIA",
                               "ULTIMO_PONTO_ATUALIZADO",
                               "SEXO",
                               "DESCRICAO_ESPECIE",
                               "ID_DESTINO_ABATE",
                               "EXIGENCIA_CRONOLOGIA",
                               "MES_MININO_CRONOLOGIA",
                               "MES_MAXIMO_CRONOLOGIA",
                               "MOTIVO_DESCLASS_CRONOLOGIA"})
        EXPECT_TRUE(columns.contains(QLatin1String(column))) << column;
}

// The record is read with columns joined from the lot, the species and the destination, but a save
// may only touch the slaughter record itself. Values set on the joined or fixed columns must
// neither count as changes nor reach the database.
TEST_P(SlaughterRecordTest, SavingWritesOnlyTheRecordsOwnColumnsAndTheAgeWhenAsked) {
    record(1, "0001", null(), null(), {{"ID_IDADE", 1}, {"ID_TIPIFICACAO", 1}});
    // The same record object serves every badge, as at the station: a reload must not keep
    // the previous badge's age setting.
    for (const bool writesAge : {false, true, false}) {
        SCOPED_TRACE(writesAge ? "age written" : "age kept");
        ASSERT_TRUE(find(QStringLiteral("0001"), "AB", writesAge));
        // The stored values are read anew in each pass because the pass before changed them. The
        // typification goes from 1 to 2, 3 and 4; the age stays 1, becomes 2 in the second pass
        // and stays 2 in the third.
        const int idade = recordColumn(1, "ID_IDADE").toInt();
        const int tipificacao = recordColumn(1, "ID_TIPIFICACAO").toInt() + 1;
        // Each value differs from the one stored, so a column that was wrongly writable would turn
        // up among the changed ones.
        const QVariantMap readOnly{{"ID_LOTE_ABATE", 11},
                                   {"NUMERO_LOTE", 1},
                                   {"SEQUENCIA", 1},
                                   {"SEQUENCIA_ABATE", 99},
                                   {"DATA_ABATE", kDay.addDays(1).startOfDay()},
                                   {"CRACHA", QStringLiteral("9999")},
                                   {"ID_DESTINO_ABATE", 8},
                                   {"EXIGENCIA_CRONOLOGIA", 0},
                                   {"MES_MININO_CRONOLOGIA", 1},
                                   {"MES_MAXIMO_CRONOLOGIA", 2},
                                   {"MOTIVO_DESCLASS_CRONOLOGIA", QStringLiteral("X")},
                                   {"DESCRICAO_ESPECIE", QStringLiteral("X")}};
        for (auto it = readOnly.cbegin(); it != readOnly.cend(); ++it)
            rec.setValue(it.key(), it.value());
        rec.setValue(QStringLiteral("ID_IDADE"), idade + 1);
        rec.setValue(QStringLiteral("ID_TIPIFICACAO"), tipificacao);

        // The age is set in every pass but is expected only when asked for. It goes in front
        // because the changed columns are sorted before the comparison.
        QStringList expected{QStringLiteral("ID_TIPIFICACAO")};
        if (writesAge)
            expected.prepend(QStringLiteral("ID_IDADE"));
        QStringList changed = rec.changedColumns();
        changed.sort();
        EXPECT_EQ(changed, expected);
        // The row is identified by its old key alone, so the update needs nothing from the joined
        // tables.
        const QString update = rec.updateStatement();
        EXPECT_TRUE(
            update.endsWith(QStringLiteral(" WHERE ID_REGISTRO_ABATE = :o_ID_REGISTRO_ABATE")))
            << update.toStdString();

        // Exactly one row must be affected; 0 would mean that the key no longer matched.
        EXPECT_EQ(rec.apply(c()), 1);
        EXPECT_EQ(recordColumn(1, "ID_TIPIFICACAO").toInt(), tipificacao);
        EXPECT_EQ(recordColumn(1, "ID_IDADE").toInt(), writesAge ? idade + 1 : idade);
        EXPECT_EQ(recordColumn(1, "CRACHA").toString(), QStringLiteral("0001"));
        EXPECT_EQ(recordColumn(1, "ID_LOTE_ABATE").toInt(), 10);
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(StationQueriesTest);
// A derived fixture is a test suite of its own, so the line above does not cover its tests.
INSTANTIATE_ON_BOTH_BACKENDS(SlaughterRecordTest);

}  // namespace
