// The company parameters the station reads once per showing: only with a carcass-label layout,
// each switch from its own column, and empty values read as the station expects them.
#include "SessionPlantTest.h"
#include "station/StationParameters.h"

namespace {

// Checks that the station's parameter reader fills each field from the right column, by writing a
// company's row and comparing the struct that comes back. One table ties a column to its struct
// member and to the value expected when the column is empty. The row builder and the checks walk
// that table in the same order, so the nth entry is written and expected with the nth number, and
// a new switch needs just one more entry. A row counts as found only if the layout it names
// exists, so tests that expect one insert layout 5 first.
struct Switch {
    const char* column;
    // Pointer to the member, read as p.*s.field. It fits int members only, so text, decimal and id
    // values are checked one by one in the tests.
    int StationParameters::*field;
    // Expected for a column left empty and also when no row is found. It is 1 for the label
    // quantity, the password request and keeping the focus, and 0 for the rest.
    int whenEmpty;
};

// Every integer switch with the column it comes from.
const Switch kSwitches[] = {
    {"QUANTIDADE_ETIQUETAS", &StationParameters::quantidadeEtiquetas, 1},
    {"UTILIZA_END_CLASS_FINAL", &StationParameters::utilizaEndClassFinal, 0},
    {"INFORMA_GENERO_PRIMEIRO_PONTO", &StationParameters::informaGeneroPrimeiroPonto, 0},
    {"CONFIRMAR_GENERO_CLAS_FINAL", &StationParameters::confirmarGeneroClasFinal, 0},
    {"MODO_CLASSIFICACAO_FINAL", &StationParameters::modoClassificacaoFinal, 0},
    {"SOLICITA_SENHA_CLASS_FINAL", &StationParameters::solicitaSenhaClassFinal, 1},
    {"MANTER_FOCO_CLASS_FINAL", &StationParameters::manterFocoClassFinal, 1},
    {"INFORMAR_IDADE_CLASSIF_FINAL", &StationParameters::informarIdadeClassifFinal, 0},
    {"MODO_DESCLASSIFICACAO_RASTREAB", &StationParameters::modoDesclassificacaoRastreab, 0},
    {"UTILIZA_TOLERANCIA_DESCL_IDADE", &StationParameters::utilizaToleranciaDesclIdade, 0},
    {"LOCAL_IMP_ETQ_RASTREABILIDADE", &StationParameters::localImpEtqRastreabilidade, 0},
    {"UTILIZA_ETIQUETAS_SIMULTANEAS", &StationParameters::utilizaEtiquetasSimultaneas, 0},
    {"IMPRIMIR_P1_TRASEIRO", &StationParameters::imprimirP1Traseiro, 0},
    {"IMPRIMIR_P1_DIANTEIRO", &StationParameters::imprimirP1Dianteiro, 0},
    {"IMPRIMIR_P1_PONTA_AGULHA", &StationParameters::imprimirP1PontaAgulha, 0},
    {"IMPRIMIR_P2_TRASEIRO", &StationParameters::imprimirP2Traseiro, 0},
    {"IMPRIMIR_P2_DIANTEIRO", &StationParameters::imprimirP2Dianteiro, 0},
    {"IMPRIMIR_P2_PONTA_AGULHA", &StationParameters::imprimirP2PontaAgulha, 0},
    {"UTILIZA_APONTAMENTO_OCORRENCIA", &StationParameters::utilizaApontamentoOcorrencia, 0},
    {"UTILIZA_DESCLASSIFICACAO_BANDA", &StationParameters::utilizaDesclassificacaoBanda, 0},
    {"VALIDA_DESTINO_CAMARA", &StationParameters::validaDestinoCamara, 0},
    {"VALIDA_CLASSIF_FINAL_BANDA", &StationParameters::validaClassifFinalBanda, 0},
    {"UTILIZA_CLASS_AUTO_CARCACA", &StationParameters::utilizaClassAutoCarcaca, 0},
    {"ABATE_GENERO_NAO_NEGOCIADO", &StationParameters::abateGeneroNaoNegociado, 0},
};

class StationParametersTest : public SessionPlantTest {
  protected:
    void exec(const QString& sql, const QVariantMap& binds = {}) {
        plant().owner().exec(sql, binds);
    }
    // A parameter row whose switches all hold distinct values, so a switch read from the
    // wrong column shows.
    void fullRow(int empresa, int layout, int first) {
        // Both lists must grow in step, since a value belongs to the column at the same position
        // in the INSERT.
        QStringList columns{QStringLiteral("CODIGO_EMPRESA"),
                            QStringLiteral("LAYOUT_ETIQUETA_CLASSIFICACAO")};
        QStringList values{QString::number(empresa), QString::number(layout)};
        int value = first;
        for (const Switch& s : kSwitches) {
            columns << QLatin1String(s.column);
            // Counts up from first: with first 10 the quantity of labels gets 10, the next switch
            // 11 and the last of the 24 gets 33.
            values << QString::number(value++);
        }
        exec(QStringLiteral("INSERT INTO ZELTA_PEC.PARAMETROS (%1) VALUES (%2)")
                 .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    }
};

TEST_P(StationParametersTest, EachSwitchComesFromItsColumnWithTheJoinedDescriptions) {
    exec(QStringLiteral("INSERT INTO ZELTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, ATIVO) VALUES (5, 1)"));
    exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) "
                       "VALUES (3, 'ECOTRACE')"));
    exec(
        QStringLiteral("INSERT INTO ZELTA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, "
                       "DESCRICAO) VALUES (4, 'MEDIANA')"));
    // Holds 200 to 223, which never meets the 10 to 33 of company 1, so a read that ignored the
    // company would show in every switch.
    fullRow(2, 5, 200);  // another company, read by nobody here
    fullRow(1, 5, 10);
    // These columns are not integer switches, so fullRow leaves them out and they are set
    // afterwards.
    exec(QStringLiteral(
        "UPDATE ZELTA_PEC.PARAMETROS SET TOLERANCIA_MES = 1.5, PONTO_DESCLASS_CRONOLOGIA = 'FIN', "
        "ID_API_CLASS_AUTO_CARCACA = 3, ID_QUALIDADE_CARCACA_IA = 4, "
        "METODO_IDENTIFICA_ANIMAL_ABATE = 'C' WHERE CODIGO_EMPRESA = 1"));

    const StationParameters p = station::readStationParameters(c(), 1);
    ASSERT_TRUE(p.found);
    // Must equal the first value given to fullRow for company 1; the loop relies on the table
    // order being the same as when writing.
    int expected = 10;
    for (const Switch& s : kSwitches) {
        // All switches share one EXPECT line, so the trace names the column that failed.
        SCOPED_TRACE(s.column);
        EXPECT_EQ(p.*s.field, expected++);
    }
    EXPECT_EQ(p.layoutEtiquetaClassificacao.toInt(), 5);
    // Comes from the joined layout row, not from the parameter row.
    EXPECT_EQ(p.layoutAtivo, 1);
    EXPECT_DOUBLE_EQ(p.toleranciaMes, 1.5);
    EXPECT_EQ(p.pontoDesclassCronologia, QStringLiteral("FIN"));
    EXPECT_EQ(p.idApiClassAutoCarcaca.toInt(), 3);
    EXPECT_EQ(p.descApiClassAutoCarcaca, QStringLiteral("ECOTRACE"));
    EXPECT_EQ(p.idQualidadeCarcacaIa.toInt(), 4);
    EXPECT_EQ(p.descrQualPadraoCarcaca, QStringLiteral("MEDIANA"));
    EXPECT_EQ(p.metodoIdentificaAnimalAbate, QStringLiteral("C"));

    // Integration and default quality are optional: without them the row is still read.
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_API"));
    exec(QStringLiteral("DELETE FROM ZELTA_PEC.QUALIDADE_CARCACA"));
    // The parameter row was not touched by the deletes, so it must survive a lookup that matches
    // nothing: found stays true and just the two descriptions become empty.
    const StationParameters bare = station::readStationParameters(c(), 1);
    EXPECT_TRUE(bare.found);
    EXPECT_TRUE(bare.descApiClassAutoCarcaca.isEmpty());
    EXPECT_TRUE(bare.descrQualPadraoCarcaca.isEmpty());
}

TEST_P(StationParametersTest, EmptyValuesReadAsZeroExceptTheSwitchesThatDefaultToOne) {
    exec(QStringLiteral("INSERT INTO ZELTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP) VALUES (5)"));
    // Names no switch at all, but it does need the layout: without an existing one the row would
    // not be found and the test would check another case.
    exec(
        QStringLiteral("INSERT INTO ZELTA_PEC.PARAMETROS (CODIGO_EMPRESA, "
                       "LAYOUT_ETIQUETA_CLASSIFICACAO, PONTO_DESCLASS_CRONOLOGIA) "
                       "VALUES (1, 5, NULL)"));
    const StationParameters p = station::readStationParameters(c(), 1);
    ASSERT_TRUE(p.found);
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.column);
        // Three entries expect 1 here, so a reader that turned each empty value into 0 would fail
        // on them.
        EXPECT_EQ(p.*s.field, s.whenEmpty);
    }
    EXPECT_EQ(p.layoutAtivo, 0);  // a layout without ATIVO refuses to print
    EXPECT_EQ(p.toleranciaMes, 0.0);
    EXPECT_TRUE(p.metodoIdentificaAnimalAbate.isEmpty());
}

TEST_P(StationParametersTest, CompanyWithoutLabelLayoutRunsWithEverySwitchOff) {
    // The row exists and names a layout that does not: as if there were no row.
    fullRow(1, 99, 2);
    // The row was filled from 2 upwards, so none of its switches holds 0 or 1, and any value
    // leaking from it would differ from both defaults.
    const StationParameters p = station::readStationParameters(c(), 1);
    EXPECT_FALSE(p.found);
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.column);
        // Without a usable row the fields hold the same values as for empty columns, including the
        // three that are 1.
        EXPECT_EQ(p.*s.field, s.whenEmpty);
    }
    // Company 7 has no row, and the result is the same as for a row with an unknown layout: found
    // is false.
    EXPECT_FALSE(station::readStationParameters(c(), 7).found);  // no row at all
}

// Needed for the suite to run at all; the joins and empty values are thus checked on each of the
// two backends.
INSTANTIATE_ON_BOTH_BACKENDS(StationParametersTest);

}  // namespace
