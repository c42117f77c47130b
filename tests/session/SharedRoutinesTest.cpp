/*
 * Checks the routines that the windows share: reading a global setting, looking up one field by
 * key, and filling the key lists in ZELTA.CLAUSULA_IN. Names of tables and columns become part of
 * the statement text and are checked for form, while keys travel as binds. Key lists are rows
 * under a number, so a caller empties the number before filling it. Test data goes in through the
 * owner's connection, and the routines run on the session's.
 */
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "session/PrintPartsChoice.h"
#include "session/SessionError.h"
#include "session/SharedRoutines.h"

namespace {

class SharedRoutinesTest : public SessionPlantTest {
  protected:
    // Counts the rows under one key, to show that a refused value left nothing behind.
    int clauseRows(int key) {
        return db::scalar(c(),
                          QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :k"),
                          {{QStringLiteral("k"), key}})
            .toInt();
    }
};

TEST_P(SharedRoutinesTest, GlobalSettingIsNullWithoutARowAndKeepsItsType) {
    // Asked before the insert below, while the table has no row.
    EXPECT_TRUE(ConfiguracaoGlobal(c(), QStringLiteral("TIPO_SEQUENCIA_ABATE")).isNull());
    plant().owner().exec(
        QStringLiteral("INSERT INTO ZELTA.CONFIG_ZELTA (TIPO_SEQUENCIA_ABATE, CODIGO_PAIS_EMPRESA, "
                       "ATIVA_LOG_AUDITORIA) "
                       "VALUES ('E', '5860', 0)"));
    EXPECT_EQ(ConfiguracaoGlobal(c(), QStringLiteral("TIPO_SEQUENCIA_ABATE")).toString(),
              QStringLiteral("E"));
    // The name may be in lower case. The backends report whole numbers in different widths, so
    // either integer type will do, but not text.
    const QVariant audit = ConfiguracaoGlobal(c(), QStringLiteral("ativa_log_auditoria"));
    EXPECT_TRUE(audit.typeId() == QMetaType::Int || audit.typeId() == QMetaType::LongLong);
    EXPECT_EQ(audit.toInt(), 0);
    // A column name cannot be bound, so anything that is not a plain name must be refused before
    // it reaches the database.
    EXPECT_THROW(
        ConfiguracaoGlobal(c(), QStringLiteral("1 FROM DUAL; DELETE FROM ZELTA.CONFIG_ZELTA --")),
        SessionError);
}

TEST_P(SharedRoutinesTest, LookupBindsTheKeyAndAddsTheConditionOnItsOwnLine) {
    EXPECT_EQ(
        buscaCampoSql(QStringLiteral("ZELTA_PEC.ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("ID_ESPECIE_GADO"), QString()),
        QStringLiteral("SELECT DESCRICAO FROM ZELTA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :1"));
    // The brackets keep the condition together: with "A = 1 OR B = 1" the OR would otherwise let
    // in rows that do not match the key.
    EXPECT_EQ(
        buscaCampoSql(QStringLiteral("ZELTA_PEC.ESPECIE_GADO"), QStringLiteral("ID_ESPECIE_GADO"),
                      QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO = 1"))
            .split(QLatin1Char('\n')),
        (QStringList{QStringLiteral(
                         "SELECT ID_ESPECIE_GADO FROM ZELTA_PEC.ESPECIE_GADO WHERE DESCRICAO = :1"),
                     QStringLiteral("AND (ATIVO = 1)")}));
    EXPECT_THROW(buscaCampoSql(QStringLiteral("ZELTA_PEC.ESPECIE_GADO WHERE 1=1 --"),
                               QStringLiteral("X"), QStringLiteral("Y"), QString()),
                 SessionError);

    // The doubled quote stores VACA D'ANGUS. Row 2 is inactive, which the lookup with a condition
    // relies on.
    plant().owner().exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO) VALUES "
        "(1, 'BOI', 1), (2, 'VACA D''ANGUS', 0)"));
    const QString table = QStringLiteral("ZELTA_PEC.ESPECIE_GADO");
    EXPECT_EQ(
        BuscaCampo(c(), table, QStringLiteral("DESCRICAO"), QStringLiteral("ID_ESPECIE_GADO"), 1),
        QVariant(QStringLiteral("BOI")));
    EXPECT_EQ(BuscaCampo(c(), table, QStringLiteral("ID_ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                         QStringLiteral("VACA D'ANGUS")),
              QVariant(QStringLiteral("2")));
    // The same key as before, but ATIVO = 1 rules row 2 out. The caller gets null, just as for the
    // id 99 that does not exist.
    EXPECT_TRUE(BuscaCampo(c(), table, QStringLiteral("ID_ESPECIE_GADO"),
                           QStringLiteral("DESCRICAO"), QStringLiteral("VACA D'ANGUS"),
                           QStringLiteral("ATIVO = 1"))
                    .isNull());
    EXPECT_TRUE(
        BuscaCampo(c(), table, QStringLiteral("DESCRICAO"), QStringLiteral("ID_ESPECIE_GADO"), 99)
            .isNull());
}

TEST_P(SharedRoutinesTest, KeyListValuesGoToTheColumnOfTheirType) {
    // The type of the value picks the column, not its look: "0012" is text, goes to CARACTER and
    // keeps its zeros.
    struct Case {
        QVariant value;
        const char* column;
    } cases[] = {
        {QVariant(42), "NUMERO"},
        {QVariant(static_cast<short>(7)), "NUMERO"},
        {QVariant(2.5), "NUMERO"},
        {QVariant(QDate(2025, 6, 5)), "DATA"},
        {QVariant(QStringLiteral("0012")), "CARACTER"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        // Empties the key first, so the SELECT below finds only this case's row.
        ExcluiClausulaIn(c(), 5);
        InsereClausulaIn(c(), 5, k.value);
        const QString sql = QStringLiteral("SELECT %1 FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 5")
                                .arg(QLatin1String(k.column));
        const QVariant stored = db::scalar(c(), sql);
        // Dates are compared as dates because their text form may differ between backends. The
        // others are compared as text, so a short 7 equals a stored 7 of a wider type.
        if (k.value.typeId() == QMetaType::QDate)
            EXPECT_EQ(stored.toDate(), k.value.toDate());
        else
            EXPECT_EQ(stored.toString(), k.value.toString());
    }
    // The return value is the number of rows removed: the one left by the last case, then none.
    EXPECT_EQ(ExcluiClausulaIn(c(), 5), 1);
    EXPECT_EQ(ExcluiClausulaIn(c(), 5), 0);
}

TEST_P(SharedRoutinesTest, KeyListRefusesABooleanAndWritesNothing) {
    try {
        // A boolean would convert to a number without complaint, so it has to be refused by type,
        // before the insert.
        InsereClausulaIn(c(), 9, QVariant(true));
        FAIL() << "accepted";
    } catch (const SessionError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
    }
    EXPECT_EQ(clauseRows(9), 0);
}

// The maintenance window's ticks become the key lists the label statements read.
TEST_P(SharedRoutinesTest, TickedPiecesAndHalvesBecomeKeyLists) {
    // Sorted by NUMERO, so the expected lists do not depend on the order of insertion.
    auto codes = [&](int key) {
        db::Query q(c());
        q.prepare(QStringLiteral(
                      "SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :k ORDER BY NUMERO"))
            .bind(QStringLiteral("k"), key);
        q.exec();
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    // A new choice has everything ticked, as the second half of this test shows, so only what is
    // taken away is set here.
    PrintPartsChoice choice;
    choice.dianteiro = false;
    choice.bandaB = false;
    // Both keys are emptied before each choice; codes already there would otherwise mix with the
    // new ones.
    ExcluiClausulaIn(c(), kClausulaPecas);
    ExcluiClausulaIn(c(), kClausulaBandas);
    InsereEscolhaPecas(c(), choice);
    // Without dianteiro code 2 is missing from the pieces 1, 2, 3, and without bandaB code 2 is
    // missing from the halves 1, 2.
    EXPECT_EQ(codes(kClausulaPecas), (QList<int>{1, 3}));
    EXPECT_EQ(codes(kClausulaBandas), (QList<int>{1}));

    ExcluiClausulaIn(c(), kClausulaPecas);
    ExcluiClausulaIn(c(), kClausulaBandas);
    InsereEscolhaPecas(c(), PrintPartsChoice{});
    EXPECT_EQ(codes(kClausulaPecas), (QList<int>{1, 2, 3}));
    EXPECT_EQ(codes(kClausulaBandas), (QList<int>{1, 2}));
}

INSTANTIATE_ON_BOTH_BACKENDS(SharedRoutinesTest);

}  // namespace
