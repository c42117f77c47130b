// What the suite's database does on its own, as the stations rely on it: the classification
// stamp and badge suffix, the reversal, and the routines the stations call.
#include <QDateTime>

#include "SessionPlantTest.h"
#include "db/Query.h"

namespace {

class SuiteObjectsTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        plant().owner().exec(
            QStringLiteral(
                "INSERT INTO ZELTA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CRACHA, SEQUENCIA_ABATE, "
                "DATA_ABATE, CLASSIFICADO, CLASSIFICADO_BANDA_B) VALUES (1, '0012', 15, :d, 0, 0)"),
            {{QStringLiteral("d"), QDate::currentDate()}});
    }
    QVariant record(const char* column) {
        return db::scalar(
            c(),
            QStringLiteral("SELECT %1 FROM ZELTA_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = 1")
                .arg(QLatin1String(column)));
    }
};

TEST_P(SuiteObjectsTest, ClassifyingStampsTimeUserAndBadgeOnceAndReversalUndoesIt) {
    c().exec(QStringLiteral(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO = 1 WHERE ID_REGISTRO_ABATE = 1"));
    EXPECT_EQ(record("CRACHA").toString(), QStringLiteral("0012/15"));
    EXPECT_EQ(record("USUARIO_CLASSIFICACAO").toString(), QLatin1String(kTestUser));
    EXPECT_LE(
        std::abs(record("DATA_CLASSIFICACAO").toDateTime().secsTo(QDateTime::currentDateTime())),
        5);
    EXPECT_TRUE(record("DATA_CLASS_BANDA_B").isNull());

    c().exec(
        QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO_BANDA_B = 1 "
                       "WHERE ID_REGISTRO_ABATE = 1"));
    EXPECT_EQ(record("CRACHA").toString(), QStringLiteral("0012/15"));
    EXPECT_EQ(record("USUARIO_CLASS_BANDA_B").toString(), QLatin1String(kTestUser));
    EXPECT_FALSE(record("DATA_CLASS_BANDA_B").isNull());

    c().callProcedure(QStringLiteral("ZELTA_PEC.PKG_REGISTRO_ABATE.ESTORNAR_CLASSIFICACAO_FINAL"),
                      {{QStringLiteral("p_id_registro_abate"), 1},
                       {QStringLiteral("p_banda"), QStringLiteral("B")}});
    EXPECT_EQ(record("CLASSIFICADO_BANDA_B").toInt(), 0);
    EXPECT_EQ(record("CLASSIFICADO").toInt(), 1);
    EXPECT_EQ(record("CRACHA").toString(), QStringLiteral("0012/15"));

    c().callProcedure(QStringLiteral("ZELTA_PEC.PKG_REGISTRO_ABATE.ESTORNAR_CLASSIFICACAO_FINAL"),
                      {{QStringLiteral("p_id_registro_abate"), 1},
                       {QStringLiteral("p_banda"), QStringLiteral("A")}});
    EXPECT_EQ(record("CLASSIFICADO").toInt(), 0);
    EXPECT_TRUE(record("DATA_CLASSIFICACAO").isNull());
    EXPECT_EQ(record("CRACHA").toString(), QStringLiteral("0012"));

    // Classified again later: the suffix comes back once.
    c().exec(QStringLiteral(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET CLASSIFICADO = 1 WHERE ID_REGISTRO_ABATE = 1"));
    EXPECT_EQ(record("CRACHA").toString(), QStringLiteral("0012/15"));
}

TEST_P(SuiteObjectsTest, LayoutUseAndIntegrationLogAreRecorded) {
    plant().owner().exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) VALUES "
                       "(8, 'CARCACA', 1)"));
    c().callProcedure(QStringLiteral("ZELTA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO"),
                      {{QStringLiteral("id_layout_exp"), 8}});
    const QVariant used = db::scalar(
        c(),
        QStringLiteral("SELECT DATA_UTILIZACAO FROM ZELTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 8"));
    EXPECT_LE(std::abs(used.toDateTime().secsTo(QDateTime::currentDateTime())), 5);

    c().callProcedure(QStringLiteral("ZELTA_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG_ECOTRACE"),
                      {{QStringLiteral("id_integracao_recurso"), 3},
                       {QStringLiteral("datahora"), QStringLiteral("15/12/2026  10:00:00")},
                       {QStringLiteral("identificador"), QStringLiteral("0012")},
                       {QStringLiteral("chave"), 1},
                       {QStringLiteral("situacao"), QStringLiteral("Executada")},
                       {QStringLiteral("json_envio"), QStringLiteral("{\"a\":1}")},
                       {QStringLiteral("json_retorno"), QStringLiteral("{}")},
                       {QStringLiteral("mensagem_retorno"), QStringLiteral("ok")}});
    db::Query q(c());
    q.exec(QStringLiteral("SELECT IDENTIFICADOR, SITUACAO, USUARIO FROM ZELTA_MAT.INTEGRACAO_LOG"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("0012"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Executada"));
    EXPECT_EQ(q.value(2).toString(), QLatin1String(kTestUser));
    EXPECT_FALSE(q.next());
}

TEST_P(SuiteObjectsTest, AChamberWithNothingStoredHasNoDowngradedDestination) {
    const QVariant destination = c().callFunction(
        QStringLiteral("ZELTA_PEC.PKG_HISTORICO_ANOMALIA.PROCEDENCIA_REBAIXADA_CAMARA"),
        {{QStringLiteral("p_id_camara"), 1},
         {QStringLiteral("p_data_abate"), QDate::currentDate()},
         {QStringLiteral("p_banda"), QStringLiteral("A")}});
    EXPECT_EQ(destination.toInt(), 0);
    EXPECT_FALSE(destination.isNull());
}

INSTANTIATE_ON_BOTH_BACKENDS(SuiteObjectsTest);

}  // namespace
