// What the station reads for the traceability service: whether the service is configured, the
// classification of each band as it is sent after a save, and the rescue weights of a carcass
// weighed again at final inspection; with the identifiers the requests are logged under.

#include <QDateTime>
#include <QSet>
#include <memory>

#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "db/ResultRows.h"
#include "station/StationParameters.h"
#include "station/TraceabilityQueries.h"
#include "station/TraceabilitySends.h"

namespace {

using Columns = PlantBuilder::Columns;
using station::Band;

// A row as column name (lower case, whatever the backend reported) to value.
QVariantMap named(const db::ResultRows& rows, std::size_t i) {
    // A name not in the result reads as an invalid QVariant, whose toInt() is 0 and isNull() is
    // true. A check for 0 or null therefore proves little by itself, which is why the column names
    // are compared separately in the tests for both queries.
    QVariantMap out;
    for (qsizetype c = 0; c < rows.columns.size(); ++c)
        out.insert(rows.columns.at(c).toLower(), rows.rows.at(i).at(c));
    // The index i is not checked, so callers make sure of the row count first.
    return out;
}

// A null that still carries the type int, used for a purchase order without a farm.
QVariant nullInt() {
    return QVariant(QMetaType::fromType<int>());
}

// The text counterpart of nullInt(), used where a registration or a sex is not recorded. It is
// null, which is not the same as an empty string.
QVariant nullText() {
    return QVariant(QMetaType::fromType<QString>());
}

bool integral(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

// Gives each test a fresh plant with one ox species, one farm, one supplier and one lot. The
// helpers write rows through the builder and read them back with the station's own queries, so a
// test states only the columns in which it differs from the ordinary case.
class TraceabilityQueriesTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        // Google Test does not leave this function when the base SetUp skips or fails fatally, as
        // that ends only the base call. Without the return the builder would be set up on a plant
        // that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        b = std::make_unique<PlantBuilder>(plant().owner());
        b->company();
        boi = b->species(QStringLiteral("BOI CASTRADO"));
        // The farm's registrations differ from the supplier's below, so a test can tell which of
        // the two a row was filled from.
        fazenda = b->ruralProperty(
            {{QStringLiteral("CNPJ_PROPRIEDADE"), QStringLiteral("11.222.333/0001-44")},
             {QStringLiteral("INSCRICAO_PRODUTOR"), QStringLiteral("PR-9")}});
        dono = b->supplier({{QStringLiteral("CPF_CNPJ"), QStringLiteral("123.456.789-00")},
                            {QStringLiteral("RG_INSCRICAO"), QStringLiteral("RG-55")}});
        // Comes last because lot() reads dono and is given fazenda, both set just above.
        lote = lot(fazenda);
    }

    // A lot of farm `farm` (and supplier dono) with its schedule sequence 7 and 20 heads in two
    // pens; its purchase order has the lot's key.
    int lot(const QVariant& farm, const Columns& columns = {}) {
        // An entry in columns takes the place of the default of the same name.
        const int id =
            b->lot(PlantBuilder::merged({{QStringLiteral("ID_PROPRIEDADE_RURAL"), farm},
                                         {QStringLiteral("ID_ENTIDADE_PROPRIETARIO"), dono},
                                         {QStringLiteral("SEQUENCIA"), 7}},
                                        columns));
        // Two pens make the query add up the heads, 12 + 8 = 20. If it joined the pens without
        // summing them, the carcass would come back twice and band() would report it.
        b->pen(id, 12);
        b->pen(id, 8);
        return id;
    }

    // A carcass of the lot, classified whole, an ox unless said otherwise.
    int carcass(int sequence, const Columns& columns = {}) {
        // Takes the lot from lote at the moment of the call, so a test that wants another lot
        // assigns lote before it creates the carcass.
        return b->carcass(sequence,
                          PlantBuilder::merged({{QStringLiteral("ID_LOTE_ABATE"), lote},
                                                {QStringLiteral("ID_ESPECIE"), boi},
                                                {QStringLiteral("SEXO"), QStringLiteral("M")},
                                                {QStringLiteral("CLASSIFICADO"), 1}},
                                               columns));
    }

    // An ofLot of 0 means the current lote. The query takes the DIF flag before the band, the
    // reverse of this helper's own parameters, and bool and int convert into each other, so a swap
    // could go unnoticed.
    db::ResultRows sent(int registro, int banda, bool dif = false, int ofLot = 0) {
        return station::classificationToSend(c(), ofLot ? ofLot : lote, registro, dif, banda);
    }

    // The band's single classification row; empty (and a failure) when there is not exactly one.
    QVariantMap band(int registro, int banda, bool dif = false) {
        // ADD_FAILURE is used because the ASSERT macros work only in functions returning void. The
        // test goes on with an empty map, so further mismatches after this message may merely
        // follow from it.
        const db::ResultRows rows = sent(registro, banda, dif);
        if (rows.rows.size() != 1) {
            ADD_FAILURE() << rows.rows.size() << " rows for band " << banda;
            return {};
        }
        return named(rows, 0);
    }

    // The band is given as the letters of the halves, "A", "B" or "AB", unlike the 1 and 2 used by
    // the queries. The counter gives each occurrence a key of its own, so one carcass can have
    // several.
    void recordOccurrence(int registro, const QString& banda) {
        b->row(QStringLiteral("ZELTA_PEC.REGISTRO_ABATE_OCORRENCIA"),
               {{QStringLiteral("ID_REGISTRO_ABATE_OCORRENCIA"), ++occurrences},
                {QStringLiteral("ID_REGISTRO_ABATE"), registro},
                {QStringLiteral("ID_OCORRENCIA_QUALIDADE"), 1},
                {QStringLiteral("BANDA"), banda}});
    }

    // Stays empty until SetUp has passed its skip check; the helpers below it all need it.
    std::unique_ptr<PlantBuilder> b;
    int boi = 0;
    int fazenda = 0;
    int dono = 0;
    // The lot that carcass() and sent() work on. Tests reassign it to move both to another lot at
    // once.
    int lote = 0;
    int occurrences = 0;
};

TEST_P(TraceabilityQueriesTest, EachBandGivesOneRowWithEveryValueTheServiceIsSent) {
    // The key is fixed because the bar code is checked digit by digit. The other numbers all
    // differ from one another, so a value read from the wrong column shows up as a mismatch.
    const int id = carcass(41, {{QStringLiteral("ID_REGISTRO_ABATE"), 4711},
                                {QStringLiteral("ID_QUALIDADE"), 3},
                                {QStringLiteral("ID_TIPIFICACAO_CARCACA"), 4},
                                {QStringLiteral("ID_TIPIFICACAO"), 5},
                                {QStringLiteral("ID_IDADE"), 6},
                                {QStringLiteral("ID_RACA"), 8},
                                {QStringLiteral("NUMERO_BRINCO"), QStringLiteral("BR0123")},
                                {QStringLiteral("TAG_RFID"), QStringLiteral("982000411")},
                                {QStringLiteral("PROCEDENCIA_CLASSFINAL"), 21},
                                {QStringLiteral("CLASSIFICADO_BANDA_B"), 1},
                                {QStringLiteral("PROCEDENCIA_CLASSFINAL_B"), 22}});
    b->weighing(id);  // 120.5 and 118.5 kg

    const db::ResultRows rows = sent(id, 1);
    // Compared as a list, so the order of the columns counts as well as their names; only the case
    // is evened out.
    const QStringList expectedColumns = {
        "id_acabamento",     "id_conformacao",      "id_contusao",      "data_abate",
        "id_destino_abate",  "id_destino_mercado",  "st_genero_animal", "st_forn_cpf_cnpj",
        "id_escala_abate",   "id_empresa_abate",    "st_forn_ie",       "id_status_integracao",
        "nr_banda",          "id_maturidade",       "nr_lote_abate",    "id_raca",
        "nr_sequencial",     "nr_sequencial_final", "st_sisbov",        "st_chip",
        "id_registro_abate", "id_lote_abate",       "in_dif",           "peso",
        "cod_barra_ind"};
    QStringList reported;
    for (const QString& column : rows.columns)
        reported << column.toLower();
    EXPECT_EQ(reported, expectedColumns);

    const QVariantMap a = band(id, 1);
    // The names sent differ from the stored ones: ID_QUALIDADE 3 goes as id_acabamento,
    // ID_TIPIFICACAO_CARCACA 4 as id_conformacao, ID_TIPIFICACAO 5 as id_destino_abate and
    // ID_IDADE 6 as id_maturidade.
    EXPECT_EQ(a.value("id_acabamento").toInt(), 3);
    EXPECT_EQ(a.value("id_conformacao").toInt(), 4);
    EXPECT_EQ(a.value("id_contusao").toInt(), 0);
    EXPECT_EQ(a.value("data_abate").toDate(), b->day());
    EXPECT_EQ(a.value("id_destino_abate").toInt(), 5);
    EXPECT_EQ(a.value("id_destino_mercado").toInt(), 21);
    EXPECT_EQ(a.value("st_genero_animal").toString(), QStringLiteral("MC"));
    // The farm's registration wins over the supplier's when both are present.
    EXPECT_EQ(a.value("st_forn_cpf_cnpj").toString(), QStringLiteral("11.222.333/0001-44"));
    EXPECT_EQ(a.value("id_escala_abate").toInt(), 7);
    EXPECT_EQ(a.value("id_empresa_abate").toInt(), PlantBuilder::kCompany);
    EXPECT_EQ(a.value("st_forn_ie").toString(), QStringLiteral("PR-9"));
    EXPECT_EQ(a.value("id_status_integracao").toInt(), 0);
    EXPECT_EQ(a.value("nr_banda").toInt(), 1);
    EXPECT_EQ(a.value("id_maturidade").toInt(), 6);
    // The service knows the lot by its purchase order (the lot's key here) and sequence.
    EXPECT_EQ(a.value("nr_lote_abate").toString(), QStringLiteral("%1-7").arg(lote));
    EXPECT_EQ(a.value("id_raca").toInt(), 8);
    EXPECT_EQ(a.value("nr_sequencial").toInt(), 41);
    // This is the lot's only classified carcass, so the count starts at its own sequence: 41 + 20
    // - 1 = 60.
    EXPECT_EQ(a.value("nr_sequencial_final").toInt(), 41 + 20 - 1);
    EXPECT_EQ(a.value("st_sisbov").toString(), QStringLiteral("BR0123"));
    EXPECT_EQ(a.value("st_chip").toString(), QStringLiteral("982000411"));
    EXPECT_EQ(a.value("id_registro_abate").toInt(), 4711);
    EXPECT_EQ(a.value("id_lote_abate").toInt(), lote);
    EXPECT_EQ(a.value("in_dif").toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(a.value("peso").toDouble(), 120.5);
    EXPECT_EQ(a.value("cod_barra_ind").toString(), QStringLiteral("R0000000004711"));

    // Of the values checked here, the band number, destination and weight belong to the half. The
    // finish and the bar code belong to the record and are the same for both bands.
    const QVariantMap b2 = band(id, 2);
    EXPECT_EQ(b2.value("nr_banda").toInt(), 2);
    EXPECT_EQ(b2.value("id_destino_mercado").toInt(), 22);
    EXPECT_DOUBLE_EQ(b2.value("peso").toDouble(), 118.5);
    EXPECT_EQ(b2.value("id_acabamento").toInt(), 3);
    EXPECT_EQ(b2.value("cod_barra_ind").toString(), QStringLiteral("R0000000004711"));

    // The log text is built from the row itself, so it shows the same lot, sequence and band as
    // the request.
    EXPECT_EQ(station::classificationIdentifier(sent(id, 2)),
              QStringLiteral("Lote %1-7 - Sequêncial 41 - Banda 2").arg(lote));
}

TEST_P(TraceabilityQueriesTest, AnOccurrenceBruisesTheBandsOfItsHalf) {
    struct Case {
        const char* occurrence;  // nullptr: none
        int band1;
        int band2;
    };
    const Case cases[] = {{nullptr, 0, 0}, {"A", 1, 0}, {"B", 0, 1}, {"AB", 1, 1}};
    int sequence = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.occurrence ? k.occurrence : "none");
        // A new carcass for each case, so that occurrences from an earlier case do not add up.
        const int id = carcass(++sequence);
        if (k.occurrence)
            recordOccurrence(id, QString::fromLatin1(k.occurrence));
        EXPECT_EQ(band(id, 1).value("id_contusao").toInt(), k.band1);
        EXPECT_EQ(band(id, 2).value("id_contusao").toInt(), k.band2);
    }
    // Two occurrences of the same half still bruise it once.
    const int twice = carcass(++sequence);
    recordOccurrence(twice, QStringLiteral("B"));
    recordOccurrence(twice, QStringLiteral("B"));
    // Joining the occurrences directly would give two rows here, and the band would be sent twice.
    EXPECT_EQ(sent(twice, 2).rows.size(), 1u);
    EXPECT_EQ(band(twice, 2).value("id_contusao").toInt(), 1);
}

TEST_P(TraceabilityQueriesTest, ADifTerminalSendsMinusOneAndOthersTheHalfsWeight) {
    const int weighed = carcass(41);
    b->weighing(weighed, {{QStringLiteral("PESO1"), 131.25}, {QStringLiteral("PESO2"), 129.0}});
    const int unweighed = carcass(42);

    for (int banda : {1, 2}) {
        SCOPED_TRACE(banda);
        // The carcass has a recorded weight of 131.25 or 129.0, yet the flag alone makes the query
        // answer -1.
        const QVariantMap dif = band(weighed, banda, true);
        EXPECT_EQ(dif.value("in_dif").toString(), QStringLiteral("S"));
        EXPECT_DOUBLE_EQ(dif.value("peso").toDouble(), -1.0);
        // A decimal, as the weights are: the service is sent it as "-1.00".
        EXPECT_FALSE(integral(dif.value("peso"))) << dif.value("peso").typeName();
        // A carcass with no weighing gives the same -1, so at a DIF terminal the weight never
        // decides whether a value is present.
        EXPECT_EQ(band(unweighed, banda, true).value("peso").toDouble(), -1.0);

        const QVariantMap line = band(weighed, banda);
        EXPECT_EQ(line.value("in_dif").toString(), QStringLiteral("N"));
        EXPECT_FALSE(integral(line.value("peso")));
        // Elsewhere an unweighed carcass keeps its row and has a null weight, not 0. Had the row
        // been dropped, band() would already have failed the test.
        EXPECT_TRUE(band(unweighed, banda).value("peso").isNull());
    }
    EXPECT_DOUBLE_EQ(band(weighed, 1).value("peso").toDouble(), 131.25);
    EXPECT_DOUBLE_EQ(band(weighed, 2).value("peso").toDouble(), 129.0);
}

TEST_P(TraceabilityQueriesTest, TheSupplierStandsInForAFarmWithoutItsOwnRegistration) {
    const int semRegistro = b->ruralProperty({{QStringLiteral("CNPJ_PROPRIEDADE"), nullText()},
                                              {QStringLiteral("INSCRICAO_PRODUTOR"), nullText()}});
    // Assigned before carcass() is called, so that the new carcass lands in this farm's lot.
    lote = lot(semRegistro);
    const QVariantMap row = band(carcass(41), 1);
    EXPECT_EQ(row.value("st_forn_cpf_cnpj").toString(), QStringLiteral("123.456.789-00"));
    EXPECT_EQ(row.value("st_forn_ie").toString(), QStringLiteral("RG-55"));
}

TEST_P(TraceabilityQueriesTest, NothingIsSentForARecordTheServiceCannotPlace) {
    // Classified half B only: the record's classification flag is half A's (or the whole's).
    const int halfB = carcass(
        41, {{QStringLiteral("CLASSIFICADO"), 0}, {QStringLiteral("CLASSIFICADO_BANDA_B"), 1}});
    // Neither band goes out, not even band 2, whose half is the one classified.
    EXPECT_TRUE(sent(halfB, 1).rows.empty());
    EXPECT_TRUE(sent(halfB, 2).rows.empty());

    const int here = carcass(42);
    // The second lot has the same farm, supplier and pens, so the mismatch with the record is the
    // only reason for the empty result.
    const int otherLot = lot(fazenda);
    EXPECT_TRUE(sent(here, 1, false, otherLot).rows.empty());  // not the record's lot

    // Purchase orders without a farm, or naming one that is not registered.
    int sequence = 50;
    // A farm that exists but has no registration falls back on the supplier; a farm that cannot be
    // found drops the row altogether.
    for (const QVariant& farm : {nullInt(), QVariant(999)}) {
        SCOPED_TRACE(farm.toString().toStdString());
        lote = lot(farm);
        EXPECT_TRUE(sent(carcass(++sequence), 1).rows.empty());
    }

    // A lot without pens has no head count to give the lot's last sequence.
    lote = b->lot({{QStringLiteral("ID_PROPRIEDADE_RURAL"), fazenda},
                   {QStringLiteral("ID_ENTIDADE_PROPRIETARIO"), dono}});
    // This lot was made with b->lot() directly because lot() would have added its two pens. The
    // row is left out entirely, not sent with a null last sequence.
    EXPECT_TRUE(sent(carcass(60), 1).rows.empty());

    // With no row the wording stays and the values are blank, so the identifier can be asked for
    // before checking whether anything was found.
    EXPECT_EQ(station::classificationIdentifier(sent(halfB, 1)),
              QStringLiteral("Lote  - Sequêncial  - Banda "));
}

TEST_P(TraceabilityQueriesTest, HalfBWithoutAChamberDestinationOfItsOwnGoesWhereHalfAWent) {
    // No PROCEDENCIA_CLASSFINAL_B is given, so band 2 takes half A's 21. When half B has its own,
    // as the 22 in the first test, that one is used.
    const int id = carcass(41, {{QStringLiteral("PROCEDENCIA_CLASSFINAL"), 21}});
    EXPECT_EQ(band(id, 2).value("id_destino_mercado").toInt(), 21);
}

TEST_P(TraceabilityQueriesTest, TheLotsLastSequenceCountsItsHeadsFromItsFirstClassifiedAnimal) {
    carcass(30, {{QStringLiteral("CLASSIFICADO"), 0}});  // not classified: not counted
    carcass(35);
    const int id = carcass(41);
    const int elsewhere = lot(fazenda);
    b->carcass(5, {{QStringLiteral("ID_LOTE_ABATE"), elsewhere},
                   {QStringLiteral("ID_ESPECIE"), boi},
                   {QStringLiteral("CLASSIFICADO"), 1}});
    // The start is the lowest classified sequence in the same lot, 35, giving 54. Counting the
    // unclassified 30 would give 49, the other lot's 5 would give 24, and the carcass's own 41
    // would give 60.
    EXPECT_EQ(band(id, 1).value("nr_sequencial_final").toInt(), 35 + 20 - 1);
}

TEST_P(TraceabilityQueriesTest, TheGenderCodeComesFromTheSexThenTheSpecies) {
    struct Case {
        QVariant sexo;
        const char* especie;
        const char* code;
    };
    // Sex F settles the code even when the species name contains "INTEIRA". For a male the species
    // tells MI from MC, and with no sex recorded "BOI" is enough for MC.
    const Case cases[] = {
        {QStringLiteral("F"), "VACA", "F"},           {QStringLiteral("F"), "NOVILHA INTEIRA", "F"},
        {QStringLiteral("M"), "touro inteiro", "MI"},  // compared in upper case
        {QStringLiteral("M"), "BOI CASTRADO", "MC"},  {nullText(), "BOI", "MC"},
    };
    int sequence = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.especie);
        const int especie = b->species(QString::fromUtf8(k.especie));
        const int id = carcass(++sequence, {{QStringLiteral("SEXO"), k.sexo},
                                            {QStringLiteral("ID_ESPECIE"), especie}});
        EXPECT_EQ(band(id, 1).value("st_genero_animal").toString(), QString::fromLatin1(k.code));
    }
}

TEST_P(TraceabilityQueriesTest, RescueWeightsGoForTheBandsTheSaveReports) {
    // The classification query would return nothing for this record; the rescue weight does not
    // depend on that flag.
    const int id = carcass(41, {{QStringLiteral("CLASSIFICADO"), 0}});  // classified or not
    b->weighing(id, {{QStringLiteral("PESO1"), 131.25}, {QStringLiteral("PESO2"), 129.0}});

    const db::ResultRows whole = station::rescueWeightToSend(c(), id, lote, Band(Band::Both));
    // Fatal, because the loop below reads rows 0 and 1 without checking that they exist.
    ASSERT_EQ(whole.rows.size(), 2u);
    QSet<QString> columns;
    for (const QString& column : whole.columns)
        columns << column.toUpper();
    // Compared as a set, so here the order of the columns is free, unlike in the classification.
    EXPECT_EQ(columns, (QSet<QString>{"SEQUENCIA", "NUMERO_LOTE", "CARCACA", "DATA_ABATE", "PESO",
                                      "ID_REGISTRO_ABATE", "ID_LOTE_ECOTRACE"}));
    for (int banda : {1, 2}) {
        SCOPED_TRACE(banda);
        // Relies on the rows coming in band order, band 1 first.
        const QVariantMap row = named(whole, banda - 1);
        EXPECT_EQ(row.value("carcaca").toInt(), banda);
        EXPECT_EQ(row.value("sequencia").toInt(), 41);
        // The lot's number is not its key: the expected value is 1000 more, so sending one for the
        // other would be noticed. The key appears in id_lote_ecotrace, joined to the sequence 7.
        EXPECT_EQ(row.value("numero_lote").toInt(), 1000 + lote);
        EXPECT_EQ(row.value("data_abate").toDate(), b->day());
        EXPECT_DOUBLE_EQ(row.value("peso").toDouble(), banda == 1 ? 131.25 : 129.0);
        EXPECT_EQ(row.value("id_registro_abate").toInt(), id);
        EXPECT_EQ(row.value("id_lote_ecotrace").toString(), QStringLiteral("%1-7").arg(lote));
    }
    // One identifier covers all the rows of the request, listing their bands together, and it
    // names the lot by its number.
    EXPECT_EQ(station::rescueWeightIdentifier(whole),
              QStringLiteral("Lote %1 - Banda 1 e 2 - Sequência 41").arg(1000 + lote));

    // Saving half B reports band 1 again along with band 2, the same two rows as for a whole
    // carcass.
    EXPECT_EQ(station::rescueWeightToSend(c(), id, lote, Band(Band::B)).rows.size(), 2u);
    const db::ResultRows halfA = station::rescueWeightToSend(c(), id, lote, Band(Band::A));
    ASSERT_EQ(halfA.rows.size(), 1u);
    EXPECT_EQ(named(halfA, 0).value("carcaca").toInt(), 1);

    const int unweighed = carcass(42);
    const db::ResultRows none = station::rescueWeightToSend(c(), unweighed, lote, Band(Band::A));
    // The row is still returned without a weighing, with a null weight, so a row being present
    // does not mean there is a weight to send.
    ASSERT_EQ(none.rows.size(), 1u);
    EXPECT_TRUE(named(none, 0).value("peso").isNull());
    // The record must belong to the lot asked for, as with the classification.
    EXPECT_TRUE(station::rescueWeightToSend(c(), id, lot(fazenda), Band(Band::A)).rows.empty());
}

TEST_P(TraceabilityQueriesTest, TheServiceIsConfiguredByARowNamedEcotraceReadOncePerShowing) {
    const auto api = [this](int id, const char* nome) {
        b->row(QStringLiteral("ZELTA_MAT.INTEGRACAO_API"),
               {{QStringLiteral("ID_INTEGRACAO_API"), id},
                {QStringLiteral("NOME"), QString::fromLatin1(nome)},
                {QStringLiteral("URL"), QStringLiteral("http://127.0.0.1:8080")}});
    };
    api(1, "CLASSIFICACAO IA");
    api(2, "ecotrace");  // the name is compared as written

    // Holds one answer between open() and close(). Calling configured() while it is closed reads
    // the table and leaves it open, as the two isOpen() checks show.
    station::TraceabilityIntegration check;
    EXPECT_FALSE(check.isOpen());
    EXPECT_FALSE(check.configured(c()));
    EXPECT_TRUE(check.isOpen());

    api(3, "ECOTRACE");
    EXPECT_FALSE(check.configured(c()));  // still the answer read when the station was shown
    // Closing drops the remembered "no", so the next call reads the table again and finds row 3.
    check.close();
    EXPECT_TRUE(check.configured(c()));
    check.open(c());
    EXPECT_TRUE(check.configured(c()));
}

// The TEST_P cases above run only through this instantiation. The two tests below are plain TESTs
// because they need no database.
INSTANTIATE_ON_BOTH_BACKENDS(TraceabilityQueriesTest);

TEST(TraceabilitySends, BandTwoGoesOnlyOnceHalfBIsSaved) {
    // The lists are in parentheses because a macro would split {1, 2} at its comma. Half B brings
    // band 1 along, so the result is not simply the band of the half just saved.
    EXPECT_EQ(station::reportedBands(Band(Band::A)), (QList<int>{1}));
    EXPECT_EQ(station::reportedBands(Band(Band::B)), (QList<int>{1, 2}));
    EXPECT_EQ(station::reportedBands(Band(Band::Both)), (QList<int>{1, 2}));
}

TEST(TraceabilitySends, TheRescueWeightFollowsOnlyAtADifTerminalClassifyingAfterTheWeighing) {
    StationParameters p;
    // Only mode 2 together with the flag gives true; the neighbouring modes 0, 1 and 3 make sure
    // the test is for equality and not for a threshold.
    for (int modo : {0, 1, 2, 3}) {
        p.modoClassificacaoFinal = modo;
        EXPECT_EQ(station::updatesRescueWeight(p, true), modo == 2) << modo;
        EXPECT_FALSE(station::updatesRescueWeight(p, false)) << modo;
    }
}

}  // namespace
