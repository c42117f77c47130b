// The weighing behind a classification: which weighing a save links, when it refuses, the
// address it takes from the scale, and what it writes back into the weighing and the record.
#include <vector>

#include "SessionPlantTest.h"
#include "db/EditableRecord.h"
#include "db/Query.h"
#include "station/WeighingLink.h"

namespace {

const QString kDif = QStringLiteral("Atenção! A Classificação deve ser feita pelo DIF ! ");
const QString kSecondHalf = QStringLiteral("Atenção! Aguarde a pesagem da segunda banda ! ");
const QString kCarcass = QStringLiteral("Atenção! Aguarde a pesagem da carcaça ! ");

QVariant null() {
    return QVariant(QMetaType(QMetaType::Int));
}

class WeighingLinkTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Company 1: this station CLASSIF and scales BAL1, BAL2 of the ordinary kind; the final
        // inspection station DIF1 and scale DIF2; station SEMTIPO and scale BALSEMTIPO with no
        // kind set. BAL9 is company 2's.
        exec(
            "INSERT INTO ZELTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, ESTACAO, "
            "CODIGO_EMPRESA, TERMINAL_DIF) VALUES (1, 'CLASSIF', 1, 0), (2, 'BAL1', 1, 0), "
            "(3, 'BAL2', 1, 0), (4, 'DIF1', 1, 1), (5, 'DIF2', 1, 1), (6, 'SEMTIPO', 1, NULL), "
            "(7, 'BALSEMTIPO', 1, NULL), (8, 'BAL9', 2, 0)");
    }

    void exec(const char* sql) { plant().owner().exec(QString::fromUtf8(sql)); }

    void insert(const char* table, const QVariantMap& values) {
        QStringList binds;
        for (const QString& column : values.keys())
            binds << QLatin1Char(':') + column;
        plant().owner().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(QLatin1String(table), values.keys().join(QLatin1Char(',')),
                                      binds.join(QLatin1Char(','))),
                             values);
    }

    // A weighing of lot 10 at BAL1 with both halves weighed unless said otherwise.
    void weighing(int id, QVariantMap values = {}) {
        values.insert(QStringLiteral("ID_CARCACA_PESAGEM"), id);
        for (const auto& [column, value] :
             {std::pair{"ID_LOTE_ABATE", QVariant(10)},
              std::pair{"NOME_TERMINAL", QVariant("BAL1")}, std::pair{"PESO1", QVariant(120.5)},
              std::pair{"PESO2", QVariant(118.0)}})
            if (!values.contains(QLatin1String(column)))
                values.insert(QLatin1String(column), value);
        insert("ZELTA_PEC.CARCACA_PESAGEM", values);
    }

    // A slaughter record pointing at the weighing.
    void claim(int idRegistro, int idPesagem, const QVariant& classificadoB = null()) {
        insert("ZELTA_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", idRegistro},
                                            {"ID_LOTE_ABATE", 10},
                                            {"ID_CARCACA_PESAGEM", idPesagem},
                                            {"CLASSIFICADO_BANDA_B", classificadoB}});
    }

    // pesagemDoRegistro: the weighing the record being classified already holds (0: none).
    station::WeighingLinkResult link(const QString& banda, const QString& estacao = "CLASSIF",
                                     int pesagemDoRegistro = 0, int modo = 0, int endClassFinal = 1,
                                     int lote = 10) {
        station::WeighingLinkInput in;
        in.lote = lote;
        in.pesagemDoRegistro = pesagemDoRegistro;
        in.banda = station::Band::orBoth(banda);
        in.empresa = 1;
        in.estacao = estacao;
        in.utilizaEndClassFinal = endClassFinal;
        in.modoClassificacaoFinal = modo;
        return station::linkWeighing(c(), in);
    }

    QVariant weighingColumn(int id, const char* column) {
        return db::scalar(plant().owner(),
                          QStringLiteral("SELECT %1 FROM ZELTA_PEC.CARCACA_PESAGEM "
                                         "WHERE ID_CARCACA_PESAGEM = :id")
                              .arg(QLatin1String(column)),
                          {{QStringLiteral("id"), id}});
    }
};

TEST_P(WeighingLinkTest, LinksTheLowestUnclaimedWeighingOfTheLotAtAScaleOfThisKind) {
    // Taken by another record, another lot, another company's scale, a final inspection scale,
    // weighed at the final inspection's own places: none of these is ever linked.
    weighing(1);
    claim(100, 1);
    weighing(2, {{"ID_LOTE_ABATE", 11}});
    weighing(3, {{"NOME_TERMINAL", "BAL9"}});
    weighing(4, {{"NOME_TERMINAL", "DIF2"}});
    weighing(5, {{"LOCAL_PESAGEM_DIF", "D"}});
    weighing(6, {{"LOCAL_PESAGEM_DIF", "B"}});
    // The weighing with the lower key wins even when it was weighed later.
    weighing(8, {{"NOME_TERMINAL", "BAL2"},
                 {"DATA_PESAGEM", QDateTime(QDate(2026, 3, 5), QTime(8, 0))},
                 {"ID_CLASSIFICACAO_PESAGEM", 44}});
    weighing(7, {{"LOCAL_PESAGEM_DIF", "A"},
                 {"DATA_PESAGEM", QDateTime(QDate(2026, 3, 5), QTime(9, 0))},
                 {"ID_CLASSIFICACAO_PESAGEM", 33}});

    station::WeighingLinkResult r = link("AB");
    EXPECT_EQ(r.refusal, QString());
    EXPECT_EQ(r.idCarcacaPesagem.toLongLong(), 7);
    EXPECT_EQ(r.classeCandidata, 33);

    claim(101, 7);
    r = link("AB");
    EXPECT_EQ(r.idCarcacaPesagem.toLongLong(), 8);
    EXPECT_EQ(r.classeCandidata, 44);

    claim(102, 8);
    r = link("AB", "CLASSIF", 0, 2);
    EXPECT_TRUE(r.idCarcacaPesagem.isNull());
    EXPECT_EQ(r.refusal, kCarcass);
    r = link("AB");
    EXPECT_TRUE(r.idCarcacaPesagem.isNull());
    EXPECT_EQ(r.refusal, QString());
}

TEST_P(WeighingLinkTest, TheHalfBeingClassifiedMustBeWeighed) {
    struct Case {
        const char* banda;
        QVariant peso1, peso2;
        bool linked;
    };
    const Case cases[] = {
        {"AB", 120.5, 118.0, true},   {"AB", 120.5, 0, false}, {"AB", 0, 118.0, false},
        {"AB", 120.5, null(), false}, {"A", 120.5, 0, true},   {"A", 0, 118.0, false},
        {"A", null(), 118.0, false},  {"B", 0, 118.0, true},   {"B", 120.5, 0, false},
        {"B", 120.5, null(), false},
    };
    int lote = 200;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.banda << " " << k.peso1.toString().toStdString() << "/"
                                        << k.peso2.toString().toStdString());
        ++lote;
        weighing(lote, {{"ID_LOTE_ABATE", lote}, {"PESO1", k.peso1}, {"PESO2", k.peso2}});
        const station::WeighingLinkResult r =
            link(QLatin1String(k.banda), "CLASSIF", 0, 0, 1, lote);
        EXPECT_EQ(r.refusal, k.linked ? QString() : kSecondHalf);
        EXPECT_EQ(r.idCarcacaPesagem.isNull(), !k.linked);
    }
}

TEST_P(WeighingLinkTest, ARecordKeepsItsOwnWeighingAndOthersTakeOnlyFreeOnes) {
    weighing(20, {{"PESO2", 0}});
    weighing(21);
    station::WeighingLinkResult r = link("A");
    EXPECT_EQ(r.idCarcacaPesagem.toLongLong(), 20);

    // Record 100's A half is stored with weighing 20; its B half is still open.
    claim(100, 20, 0);
    // Another record, whichever half is read, never takes a weighing a record holds.
    EXPECT_EQ(link("A").idCarcacaPesagem.toLongLong(), 21);
    EXPECT_EQ(link("B").idCarcacaPesagem.toLongLong(), 21);
    // Record 100's B half uses its own weighing, once that half is weighed.
    r = link("B", "CLASSIF", 20);
    EXPECT_EQ(r.refusal, kSecondHalf) << "the B half of weighing 20 is not weighed yet";
    exec("UPDATE ZELTA_PEC.CARCACA_PESAGEM SET PESO2 = 118 WHERE ID_CARCACA_PESAGEM = 20");
    r = link("B", "CLASSIF", 20);
    EXPECT_EQ(r.refusal, QString());
    EXPECT_EQ(r.idCarcacaPesagem.toLongLong(), 20);
    // Even when a lower weighing of the lot is free again (its record reversed).
    weighing(19);
    EXPECT_EQ(link("A", "CLASSIF", 20).idCarcacaPesagem.toLongLong(), 20);
    EXPECT_EQ(link("A").idCarcacaPesagem.toLongLong(), 19);
    // A weighing held from a final inspection scale stays that station's to classify.
    weighing(22, {{"NOME_TERMINAL", "DIF2"}});
    EXPECT_EQ(link("A", "CLASSIF", 22).refusal,
              QStringLiteral("Atenção! A Classificação deve ser feita pelo DIF ! "));
}

TEST_P(WeighingLinkTest, StationsLinkOnlyWeighingsOfTheirOwnKind) {
    weighing(1, {{"NOME_TERMINAL", "BALSEMTIPO"}});
    weighing(2, {{"NOME_TERMINAL", "DIF2"}});
    weighing(3, {{"NOME_TERMINAL", "DIF1"}});
    weighing(4);

    // A station whose kind is not set matches no scale, not even one without a kind either.
    station::WeighingLinkResult r = link("AB", "SEMTIPO");
    EXPECT_TRUE(r.idCarcacaPesagem.isNull());
    EXPECT_EQ(r.refusal, QString());
    EXPECT_EQ(link("AB", "SEMTIPO", 0, 2).refusal, kCarcass);
    EXPECT_EQ(link("AB", "DESCONHECIDA", 0, 2).refusal, kCarcass);

    // A final inspection station meets another final inspection scale's weighing first.
    r = link("AB", "DIF1");
    EXPECT_EQ(r.refusal, kDif);
    EXPECT_TRUE(r.idCarcacaPesagem.isNull());
    claim(100, 2);
    r = link("AB", "DIF1");
    EXPECT_EQ(r.refusal, QString());
    EXPECT_EQ(r.idCarcacaPesagem.toLongLong(), 3);

    EXPECT_EQ(link("AB").idCarcacaPesagem.toLongLong(), 4);
}

TEST_P(WeighingLinkTest, AddressComesFromTheWeighingWhenTheStationDoesNotChooseIt) {
    struct Case {
        int endClassFinal;
        const char* banda;
        QVariant enderecoA, enderecoB;
        QVariant expected;  // null: the station's address stays
    };
    const Case cases[] = {
        {0, "A", 31, 32, 31},
        {0, "AB", 31, 32, 31},
        {0, "AB", 0, 32, 32},
        {0, "A", null(), 32, 32},
        {0, "B", 31, 32, 32},
        {0, "B", 31, 0, null()},
        {0, "A", null(), null(), null()},
        {1, "A", 31, 32, null()},
        {1, "B", 31, 32, null()},
    };
    int lote = 300;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.endClassFinal << " " << k.banda << " "
                                        << k.enderecoA.toString().toStdString() << "/"
                                        << k.enderecoB.toString().toStdString());
        ++lote;
        weighing(lote, {{"ID_LOTE_ABATE", lote},
                        {"ID_ENDERECO_ALMOXARIFADO", k.enderecoA},
                        {"ID_ENDERECO_ALMOXARIFADO_B", k.enderecoB}});
        const station::WeighingLinkResult r =
            link(QLatin1String(k.banda), "CLASSIF", 0, 0, k.endClassFinal, lote);
        ASSERT_EQ(r.refusal, QString());
        ASSERT_EQ(r.endereco.has_value(), !k.expected.isNull());
        if (r.endereco) {
            EXPECT_EQ(r.endereco->toLongLong(), k.expected.toLongLong());
        }
    }
}

// The record as the save leaves it just before the weighing update, and the weighing it links.
class WeighingUpdateTest : public WeighingLinkTest {
  protected:
    void SetUp() override {
        WeighingLinkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        weighing(40, {{"PESO1", 100},
                      {"PESO2", 120},
                      {"ID_ESPECIE_GADO", 2},
                      {"ID_TIPIFICACAO_GADO", 3},
                      {"ID_TIPIFICACAO_GADO_B", 99},
                      {"ID_TIPIFICACAO_CARCACA", 5},
                      {"ID_QUALIDADE_CARCACA", 6},
                      {"ID_ENDERECO_ALMOXARIFADO", 30},
                      {"ID_ENDERECO_ALMOXARIFADO_B", 98},
                      {"ID_CLASSIFICACAO_PESAGEM", 5},
                      {"CODIGO_ALMOXARIFADO", 77},
                      {"ID_IDADE", 9}});
        // Classes of the total weight: only class 8 is the company's active one for species 1.
        exec(
            "INSERT INTO ZELTA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, PESO_INICIAL, "
            "PESO_FINAL, ATIVO, ID_ESPECIE_GADO, CODIGO_EMPRESA) VALUES "
            "(1, 200, 220, 0, 1, 1), (2, 200, 220, 1, 2, 1), (3, 200, 220, 1, 1, 2), "
            "(4, 150, 199.999, 1, 1, 1), (8, 200, 220, 1, 1, 1)");
        exec(
            "INSERT INTO ZELTA_PEC.RACA (ID_RACA, CONTROLA_CLASSIFICACAO_RACA) VALUES (1, 1), "
            "(2, 0), (3, NULL)");
        exec(
            "INSERT INTO ZELTA_PEC.NOMENCLATURA_ABATE (ID_NOMENCLATURA_ABATE, CODIGO_EMPRESA, "
            "ID_ESPECIE_GADO, ID_IDADE, ID_QUALIDADE_CARCACA, ID_CLASSIFICACAO_PESAGEM) VALUES "
            "(901, 1, 1, 12, 2, 5), (902, 1, 1, 12, 2, 8), (903, 1, 1, 12, 9, 8), "
            "(899, 2, 1, 12, 2, 8)");
        insert("ZELTA_PEC.REGISTRO_ABATE", {{"ID_REGISTRO_ABATE", 500},
                                            {"ID_LOTE_ABATE", 10},
                                            {"ID_CARCACA_PESAGEM", 40},
                                            {"ID_ESPECIE", 1},
                                            {"ID_TIPIFICACAO", 4},
                                            {"ID_TIPIFICACAO_B", 14},
                                            {"ID_QUALIDADE", 2},
                                            {"ID_QUALIDADE_B", 9},
                                            {"ID_TIPIFICACAO_CARCACA", 11},
                                            {"ID_ENDERECO_ALMOXARIFADO", 33},
                                            {"ID_ENDERECO_ALMOXARIFADO_B", 34},
                                            {"ID_IDADE", 12},
                                            {"ID_RACA", 1},
                                            {"ID_NOMENCLATURA_ABATE", 900}});
        loadRecord();
    }

    void loadRecord() {
        db::Query q(c());
        q.prepare(QStringLiteral(
            "SELECT ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_ESPECIE,\n"
            "       ID_TIPIFICACAO, ID_TIPIFICACAO_B, ID_QUALIDADE, ID_QUALIDADE_B,\n"
            "       ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B,\n"
            "       ID_IDADE, ID_RACA, ID_NOMENCLATURA_ABATE\n"
            "  FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = 500"));
        q.exec();
        ASSERT_TRUE(q.next());
        record.load(q);
    }

    void setWeights(const QVariant& peso1, const QVariant& peso2) {
        plant().owner().exec(QStringLiteral("UPDATE ZELTA_PEC.CARCACA_PESAGEM SET PESO1 = :p1, "
                                            "PESO2 = :p2 WHERE ID_CARCACA_PESAGEM = 40"),
                             {{QStringLiteral("p1"), peso1}, {QStringLiteral("p2"), peso2}});
    }

    std::vector<qlonglong> weighingRow() {
        static const char* const kColumns[] = {"ID_ESPECIE_GADO",
                                               "ID_TIPIFICACAO_GADO",
                                               "ID_TIPIFICACAO_GADO_B",
                                               "ID_TIPIFICACAO_CARCACA",
                                               "ID_QUALIDADE_CARCACA",
                                               "ID_ENDERECO_ALMOXARIFADO",
                                               "ID_ENDERECO_ALMOXARIFADO_B",
                                               "ID_CLASSIFICACAO_PESAGEM",
                                               "CODIGO_ALMOXARIFADO",
                                               "ID_IDADE"};
        std::vector<qlonglong> out;
        for (const char* column : kColumns)
            out.push_back(weighingColumn(40, column).toLongLong());
        return out;
    }

    db::EditableRecord record{QStringLiteral("ZELTA_PEC.REGISTRO_ABATE")};
};

TEST_P(WeighingUpdateTest, WritesTheBandsSideAndTheAValuesTheWeighingHadIntoTheBColumns) {
    struct Case {
        const char* banda;
        qlonglong codigoAlmoxarifado;
        // especie, destino A, destino B, tipificacao, qualidade, endereco A, endereco B,
        // classe, codigo almoxarifado, idade
        std::vector<qlonglong> expected;
    };
    const Case cases[] = {
        // A: the B columns take the weighing's old A destination (3) and address (30).
        {"A", 0, {1, 4, 3, 11, 2, 33, 30, 8, 77, 12}},
        {"AB", 55, {1, 4, 3, 11, 2, 33, 30, 8, 55, 12}},
        // B: the A side stays; the quality is the B half's.
        {"B", -1, {1, 3, 14, 11, 9, 30, 34, 8, 77, 12}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.banda);
        plant().owner().exec(
            QStringLiteral("UPDATE ZELTA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = 3, "
                           "ID_TIPIFICACAO_GADO_B = 99, ID_ENDERECO_ALMOXARIFADO = 30, "
                           "ID_ENDERECO_ALMOXARIFADO_B = 98, ID_CLASSIFICACAO_PESAGEM = 5, "
                           "CODIGO_ALMOXARIFADO = 77 WHERE ID_CARCACA_PESAGEM = 40"));
        qlonglong classe = 5;
        station::updateWeighing(c(), record, station::Band::orBoth(QLatin1String(k.banda)), 1,
                                k.codigoAlmoxarifado, classe);
        EXPECT_EQ(weighingRow(), k.expected);
        EXPECT_EQ(classe, 8) << "the class of the total weight replaces the link's";
    }
}

TEST_P(WeighingUpdateTest, RecordColumnsWithoutValueAreWrittenAsZero) {
    record.setValue(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), null());
    record.setValue(QStringLiteral("ID_IDADE"), null());
    qlonglong classe = 0;
    station::updateWeighing(c(), record, station::Band::A, 1, 0, classe);
    EXPECT_EQ(weighingColumn(40, "ID_ENDERECO_ALMOXARIFADO").toLongLong(), 0);
    EXPECT_EQ(weighingColumn(40, "ID_ENDERECO_ALMOXARIFADO_B").toLongLong(), 30);
    EXPECT_EQ(weighingColumn(40, "ID_IDADE").toLongLong(), 0);
}

TEST_P(WeighingUpdateTest, TheClassComesOnlyFromACarcassWeighedAsItsSpeciesIs) {
    struct Case {
        const char* pesagem;  // the species' weighing: "U" one weight for the carcass
        QVariant peso1, peso2;
        qlonglong weighingClass, candidate;
    };
    const Case cases[] = {
        // Half A alone (160 kg) would fall in class 4: the scale's class 5 stays.
        {"", 160, 0, 5, 5},
        {"", 160, null(), 5, 5},
        {"", 0, 160, 5, 5},
        {"", 100, 120, 8, 8},
        // A species weighed whole has its class from the one weight.
        {"U", 160, 0, 4, 4},
        {"U", 0, 160, 5, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pesagem << " " << k.peso1.toString().toStdString()
                                        << "+" << k.peso2.toString().toStdString());
        plant().owner().exec(QStringLiteral("DELETE FROM ZELTA_PEC.ESPECIE_GADO"));
        insert("ZELTA_PEC.ESPECIE_GADO",
               {{"ID_ESPECIE_GADO", 1}, {"ATIVO", 1}, {"PESAGEM", QString::fromLatin1(k.pesagem)}});
        setWeights(k.peso1, k.peso2);
        plant().owner().exec(
            QStringLiteral("UPDATE ZELTA_PEC.CARCACA_PESAGEM SET "
                           "ID_CLASSIFICACAO_PESAGEM = 5 "
                           "WHERE ID_CARCACA_PESAGEM = 40"));
        qlonglong classe = 5;
        station::updateWeighing(c(), record, station::Band::A, 1, 0, classe);
        EXPECT_EQ(weighingColumn(40, "ID_CLASSIFICACAO_PESAGEM").toLongLong(), k.weighingClass);
        EXPECT_EQ(classe, k.candidate);
    }
}

TEST_P(WeighingUpdateTest, NomenclatureOfAControlledBreedUsesTheClassCandidate) {
    struct Case {
        const char* banda;
        QVariant peso1, peso2;  // 220 is class 8's upper bound
        qlonglong linkClass;
        QVariant raca;
        qlonglong weighingClass, candidate, nomenclature;
    };
    const Case cases[] = {
        {"A", 100, 120, 5, 1, 8, 8, 902},
        // B looks the nomenclature up with the A half's quality too.
        {"B", 100, 120, 5, 1, 8, 8, 902},
        // A total in no class keeps the weighing's class and the link's candidate.
        {"A", 150, 150, 5, 1, 5, 5, 901},
        {"A", 100, null(), 5, 1, 5, 5, 901},
        // Without a nomenclature for the candidate the record keeps its own.
        {"A", 150, 150, 7, 1, 5, 7, 900},
        // Breeds without control, with the flag empty, or unknown get none.
        {"A", 100, 120, 5, 2, 8, 8, 900},
        {"A", 100, 120, 5, 3, 8, 8, 900},
        {"A", 100, 120, 5, 4, 8, 8, 900},
        {"A", 100, 120, 5, null(), 8, 8, 900},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.banda << " " << k.peso1.toString().toStdString() << "+"
                                        << k.peso2.toString().toStdString() << " raca "
                                        << k.raca.toString().toStdString());
        setWeights(k.peso1, k.peso2);
        plant().owner().exec(
            QStringLiteral("UPDATE ZELTA_PEC.CARCACA_PESAGEM SET "
                           "ID_CLASSIFICACAO_PESAGEM = 5 "
                           "WHERE ID_CARCACA_PESAGEM = 40"));
        loadRecord();
        record.setValue(QStringLiteral("ID_RACA"), k.raca);
        qlonglong classe = k.linkClass;
        station::updateWeighing(c(), record, station::Band::orBoth(QLatin1String(k.banda)), 1, 0,
                                classe);
        EXPECT_EQ(weighingColumn(40, "ID_CLASSIFICACAO_PESAGEM").toLongLong(), k.weighingClass);
        EXPECT_EQ(classe, k.candidate);
        EXPECT_EQ(record.value(QStringLiteral("ID_NOMENCLATURA_ABATE")).toLongLong(),
                  k.nomenclature);
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(WeighingLinkTest);
INSTANTIATE_ON_BOTH_BACKENDS(WeighingUpdateTest);

}  // namespace
