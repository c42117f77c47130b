// The reversal of the final classification puts back what the save wrote into the carcass's
// weighing, so the half can be saved again with its own weighing.
#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "db/Query.h"

namespace {

class ReversalWeighingTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PlantBuilder b(plant().owner());
        const int lot = b.lot();
        record_ = b.carcass(7, {{QStringLiteral("ID_LOTE_ABATE"), lot}});
        // As the scale left it: its own grade, rail and weight class, not linked to the record.
        weighing_ = b.weighing(record_, {{QStringLiteral("ID_LOTE_ABATE"), lot},
                                         {QStringLiteral("ID_ESPECIE_GADO"), 1},
                                         {QStringLiteral("ID_TIPIFICACAO_GADO"), 7},
                                         {QStringLiteral("ID_TIPIFICACAO_GADO_B"), 7},
                                         {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), 20},
                                         {QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"), 20},
                                         {QStringLiteral("ID_QUALIDADE_CARCACA"), 5},
                                         {QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), 11},
                                         {QStringLiteral("CODIGO_ALMOXARIFADO"), 3}});
        plant().owner().exec(
            QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = NULL"));
    }

    // What the station's save writes for a half ("A", "B" or "AB" for the whole carcass), in
    // one transaction: it claims the weighing, copies the classification into it with the
    // station's own statement (station/WeighingLink.cpp) and stores the record's columns.
    // Each half is given its own destination class, quality and address so that it shows where
    // it lands: A 8, quality 1, address 30; B 9, quality 2, address 31. Species 2, carcass type
    // 4, age 6 and weight class 12 belong to the carcass.
    void save(const char* banda) {
        const bool a = QLatin1String(banda) != QLatin1String("B");
        db::Transaction t(c());
        c().exec(QStringLiteral(
                     "UPDATE /*PRG# 7415*/ ZELTA_PEC.CARCACA_PESAGEM\n"
                     "   SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO,\n"
                     "       ID_TIPIFICACAO_GADO = CASE WHEN :BANDA IN ('A', 'AB')\n"
                     "                                  THEN :ID_TIPIFICACAO_GADO\n"
                     "                                  ELSE ID_TIPIFICACAO_GADO END,\n"
                     "       ID_TIPIFICACAO_CARCACA = :ID_TIPIFICACAO_CARCACA,\n"
                     "       ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA,\n"
                     "       ID_ENDERECO_ALMOXARIFADO = CASE WHEN :BANDA IN ('A', 'AB')\n"
                     "                                       THEN :ID_ENDERECO_ALMOXARIFADO\n"
                     "                                       ELSE ID_ENDERECO_ALMOXARIFADO END,\n"
                     "       ID_CLASSIFICACAO_PESAGEM = CASE WHEN :ID_CLASSIFICACAO = 0\n"
                     "                                       THEN ID_CLASSIFICACAO_PESAGEM\n"
                     "                                       ELSE :ID_CLASSIFICACAO END,\n"
                     "       CODIGO_ALMOXARIFADO = CASE WHEN :CODIGO_ALMOXARIFADO = 0\n"
                     "                                  THEN CODIGO_ALMOXARIFADO\n"
                     "                                  ELSE :CODIGO_ALMOXARIFADO END,\n"
                     "       ID_IDADE = :ID_IDADE,\n"
                     "       ID_ENDERECO_ALMOXARIFADO_B = CASE WHEN :BANDA = 'B'\n"
                     "                                         THEN :ID_ENDERECO_ALMOXARIFADO_B\n"
                     "                                         ELSE ID_ENDERECO_ALMOXARIFADO END,\n"
                     "       ID_TIPIFICACAO_GADO_B = CASE WHEN :BANDA = 'B'\n"
                     "                                    THEN :ID_TIPIFICACAO_GADO_B\n"
                     "                                    ELSE ID_TIPIFICACAO_GADO END\n"
                     " WHERE ID_CARCACA_PESAGEM = :id_carcaca_pesagem"),
                 {{QStringLiteral("BANDA"), QLatin1String(banda)},
                  {QStringLiteral("ID_ESPECIE_GADO"), 2},
                  {QStringLiteral("ID_TIPIFICACAO_CARCACA"), 4},
                  {QStringLiteral("ID_QUALIDADE_CARCACA"), a ? 1 : 2},
                  {QStringLiteral("ID_TIPIFICACAO_GADO"), a ? 8.0 : 0.0},
                  {QStringLiteral("ID_TIPIFICACAO_GADO_B"), a ? 0.0 : 9.0},
                  {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), a ? 30.0 : 0.0},
                  {QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"), a ? 0.0 : 31.0},
                  {QStringLiteral("ID_CLASSIFICACAO"), 12},
                  {QStringLiteral("CODIGO_ALMOXARIFADO"), 0},
                  {QStringLiteral("ID_IDADE"), 6},
                  {QStringLiteral("id_carcaca_pesagem"), weighing_}});
        c().exec(
            QStringLiteral(
                "UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_CARCACA_PESAGEM = :w, "
                "ID_ESPECIE = 2, ID_TIPIFICACAO_CARCACA = 4, ID_IDADE = 6, "
                "ULTIMO_PONTO_ATUALIZADO = 'FIN', ULTIMA_BANDA_CLASSIFICADA = :banda, %1 "
                "WHERE ID_REGISTRO_ABATE = :r")
                .arg(a ? QStringLiteral("CLASSIFICADO = 1, ID_TIPIFICACAO = 8, "
                                        "ID_QUALIDADE = 1, ID_ENDERECO_ALMOXARIFADO = 30")
                       : QStringLiteral("CLASSIFICADO_BANDA_B = 1, ID_TIPIFICACAO_B = 9, "
                                        "ID_QUALIDADE_B = 2, ID_ENDERECO_ALMOXARIFADO_B = 31")),
            {{QStringLiteral("w"), weighing_},
             {QStringLiteral("banda"), QLatin1String(banda)},
             {QStringLiteral("r"), record_}});
        t.commit();
    }
    void reverse(const char* banda) {
        c().callProcedure(
            QStringLiteral("ZELTA_PEC.PKG_REGISTRO_ABATE.ESTORNAR_CLASSIFICACAO_FINAL"),
            {{QStringLiteral("p_id_registro_abate"), record_},
             {QStringLiteral("p_banda"), QLatin1String(banda)}});
    }

    // "species class A/B address A/B carcass-type quality weight-class warehouse age", "-" for
    // empty.
    QString weighing() {
        db::Query q(c());
        q.prepare(QStringLiteral(
            "SELECT ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, "
            "ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B, ID_TIPIFICACAO_CARCACA, "
            "ID_QUALIDADE_CARCACA, ID_CLASSIFICACAO_PESAGEM, CODIGO_ALMOXARIFADO, ID_IDADE "
            "FROM ZELTA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :w"));
        q.bind(QStringLiteral("w"), weighing_);
        q.exec();
        if (!q.next())
            return QStringLiteral("no weighing");
        const auto v = [&](int column) {
            return q.value(column).isNull() ? QStringLiteral("-")
                                            : QString::number(q.value(column).toLongLong());
        };
        return QStringLiteral("%1 %2/%3 %4/%5 %6 %7 %8 %9 %10")
            .arg(v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9));
    }
    // The record's link and badge, and how many records hold the weighing: the station links
    // a record without a weighing only to one that no record holds.
    QString link() {
        return db::scalar(
                   c(),
                   QStringLiteral("SELECT COALESCE(CAST(R.ID_CARCACA_PESAGEM AS VARCHAR(20)), "
                                  "'-') || ' ' || R.CRACHA || ' ' || "
                                  "CAST((SELECT COUNT(*) FROM ZELTA_PEC.REGISTRO_ABATE H "
                                  "WHERE H.ID_CARCACA_PESAGEM = :w) AS VARCHAR(20)) "
                                  "FROM ZELTA_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = :r"),
                   {{QStringLiteral("w"), weighing_}, {QStringLiteral("r"), record_}})
            .toString();
    }
    QString held() const { return QStringLiteral("%1 0007/7 1").arg(weighing_); }

    static constexpr const char* kAsTheScaleLeftIt = "1 7/7 20/20 - 5 11 3 -";
    int record_ = 0;
    int weighing_ = 0;
};

TEST_P(ReversalWeighingTest, ReversingTheOnlyClassifiedHalfPutsTheWeighingBackAndFreesIt) {
    ASSERT_EQ(weighing(), QLatin1String(kAsTheScaleLeftIt));
    for (const char* banda : {"A", "AB"}) {
        SCOPED_TRACE(banda);
        // Twice: the half saved again with the same weighing is put back again.
        for (int round = 1; round <= 2; ++round) {
            save(banda);
            ASSERT_EQ(weighing(), QStringLiteral("2 8/7 30/20 4 1 12 3 6"));
            ASSERT_EQ(link(), held());
            reverse(banda);
            EXPECT_EQ(weighing(), QLatin1String(kAsTheScaleLeftIt)) << round;
            EXPECT_EQ(link(), QStringLiteral("- 0007 0")) << round;
        }
    }
}

TEST_P(ReversalWeighingTest, ReversingOneOfTwoHalvesPutsBackThatHalfOnly) {
    save("A");
    save("B");
    ASSERT_EQ(weighing(), QStringLiteral("2 8/9 30/31 4 2 12 3 6"));

    // Half A stays as its save left the weighing, its quality included.
    reverse("B");
    EXPECT_EQ(weighing(), QStringLiteral("2 8/7 30/20 4 1 12 3 6"));
    // The record keeps the weighing, which the station takes again for half B.
    EXPECT_EQ(link(), held());
    save("B");

    reverse("A");
    EXPECT_EQ(weighing(), QStringLiteral("2 7/9 20/31 4 2 12 3 6"));
    EXPECT_EQ(link(), held());

    reverse("B");
    EXPECT_EQ(weighing(), QLatin1String(kAsTheScaleLeftIt));
    EXPECT_EQ(link(), QStringLiteral("- 0007 0"));
}

TEST_P(ReversalWeighingTest, AWeighingThatCameClassifiedIsLeftAsItIs) {
    // Record and weighing written classified by an import: nothing remembers an earlier state.
    PlantBuilder b(plant().owner());
    record_ = b.carcass(8, {{QStringLiteral("ID_REGISTRO_ABATE"), record_ + 1},
                            {QStringLiteral("CLASSIFICADO"), 1}});
    weighing_ = b.weighing(record_, {{QStringLiteral("ID_CARCACA_PESAGEM"), weighing_ + 1},
                                     {QStringLiteral("ID_ESPECIE_GADO"), 2},
                                     {QStringLiteral("ID_TIPIFICACAO_GADO"), 8},
                                     {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), 30},
                                     {QStringLiteral("ID_QUALIDADE_CARCACA"), 1}});
    reverse("AB");
    EXPECT_EQ(weighing(), QStringLiteral("2 8/- 30/- - 1 - - -"));
    EXPECT_EQ(link(), QStringLiteral("- 0008 0"));
}

INSTANTIATE_ON_BOTH_BACKENDS(ReversalWeighingTest);

}  // namespace
