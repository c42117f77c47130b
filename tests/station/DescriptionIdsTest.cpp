// The save's ids by description, read once: the same answer as the lookup it replaces, one
// statement per description and condition, and nothing kept for a description not found.
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "station/DescriptionIds.h"

namespace {

class DescriptionIdsTest : public SessionPlantTest {
  protected:
    void typification(int id, const char* descricao, int ativo) {
        plant().owner().exec(QStringLiteral("INSERT INTO ZELTA_PEC.TIPIFICACAO_CARCACA "
                                            "(ID_TIPIFICACAO_CARCACA, DESCRICAO, ATIVO) "
                                            "VALUES (:id, :d, :a)"),
                             {{QStringLiteral("id"), id},
                              {QStringLiteral("d"), QString::fromLatin1(descricao)},
                              {QStringLiteral("a"), ativo}});
    }
    QVariant id(const char* descricao, const char* condicao = "") {
        return ids.id(c(), QStringLiteral("ZELTA_PEC.TIPIFICACAO_CARCACA"),
                      QStringLiteral("ID_TIPIFICACAO_CARCACA"), QString::fromLatin1(descricao),
                      QString::fromLatin1(condicao));
    }
    DescriptionIds ids;
};

TEST_P(DescriptionIdsTest, EachDescriptionIsReadOnceAndWhatIsMissingIsAskedAgain) {
    typification(7, "MACHO", 1);
    typification(8, "VELHA", 0);

    const quint64 before = c().statementCount();
    EXPECT_EQ(id("MACHO").toInt(), 7);
    EXPECT_EQ(id("MACHO").toInt(), 7);
    // The condition is part of what was asked: an inactive row is no answer under ATIVO = 1.
    EXPECT_EQ(id("VELHA").toInt(), 8);
    EXPECT_TRUE(id("VELHA", "ATIVO = 1").isNull());
    EXPECT_TRUE(id("NOVA").isNull());
    EXPECT_EQ(c().statementCount() - before, 4u);

    typification(9, "NOVA", 1);
    EXPECT_EQ(id("NOVA").toInt(), 9);
    EXPECT_EQ(id("VELHA").toInt(), 8);
    EXPECT_EQ(c().statementCount() - before, 5u);

    // A new start-up reads the rows again.
    ids.clear();
    EXPECT_EQ(id("MACHO").toInt(), 7);
    EXPECT_EQ(c().statementCount() - before, 6u);
}

INSTANTIATE_ON_BOTH_BACKENDS(DescriptionIdsTest);

}  // namespace
