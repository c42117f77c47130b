// Template text without a database: placeholders, hex-coded values, query parameters, names.
#include <gtest/gtest.h>
#include <QDateTime>

#include "labels/EtiquetaZPL.h"
#include "labels/HexText.h"
#include "labels/LabelError.h"
#include "labels/ParametrosEtiqueta.h"
#include "labels/SqlParameters.h"
#include "labels/ZebraResolution.h"
#include "labels/ZplPlaceholders.h"

using labels::ColunaEtiqueta;

namespace {

TEST(ZplPlaceholders, FillsTemplates) {
    // "Carcaça" as UTF-16LE hex digits.
    const QString carcacaHex = QStringLiteral("43006100720063006100E7006100");
    const QString longName(10000, QLatin1Char('N'));
    const QString longPlaceholder = QStringLiteral("<<") + longName + QStringLiteral(">>");
    struct Case {
        const char* what;
        QString modelo;
        std::vector<ColunaEtiqueta> colunas;
        QString expected;
    };
    const Case cases[] = {
        {"every copy replaced, other cases included",
         QStringLiteral("<<PECA>>|<<Peca>>|<<PECA>>"),
         {{QStringLiteral("PECA"), QStringLiteral("TRASEIRO")}},
         QStringLiteral("TRASEIRO|TRASEIRO|TRASEIRO")},
        {"found only in the column's own case",
         QStringLiteral("<<peca>> <<Peca>>"),
         {{QStringLiteral("PECA"), QStringLiteral("TRASEIRO")}},
         QStringLiteral("<<peca>> <<Peca>>")},
        // Values are never searched again: filled in turn, they grew tenfold per column.
        {"a value holding a later placeholder prints as written",
         QStringLiteral("^FD<<TITULO>>^FS<<LOTE>>"),
         {{QStringLiteral("TITULO"), QStringLiteral("Lote <<LOTE>>")},
          {QStringLiteral("LOTE"), 42}},
         QStringLiteral("^FDLote <<LOTE>>^FS42")},
        {"a value holding an earlier placeholder stays as it is",
         QStringLiteral("<<LOTE>> <<TITULO>>"),
         {{QStringLiteral("LOTE"), 42}, {QStringLiteral("TITULO"), QStringLiteral("<<LOTE>>")}},
         QStringLiteral("42 <<LOTE>>")},
        {"an unclosed placeholder stays and the next one is still filled",
         QStringLiteral("^FD<<PECA ^FS^FD<<BANDA>>^FS<<"),
         {{QStringLiteral("PECA"), QStringLiteral("TRASEIRO")}, {QStringLiteral("BANDA"), "A"}},
         QStringLiteral("^FD<<PECA ^FS^FDA^FS<<")},
        {"doubled brackets keep the extra ones",
         QStringLiteral("<<<<PECA>>>>"),
         {{QStringLiteral("PECA"), QStringLiteral("TRASEIRO")}},
         QStringLiteral("<<TRASEIRO>>")},
        {"a placeholder of 10,000 characters naming no column stays",
         longPlaceholder + QStringLiteral("<<PECA>>") + longPlaceholder,
         {{QStringLiteral("PECA"), QStringLiteral("TRASEIRO")}},
         longPlaceholder + QStringLiteral("TRASEIRO") + longPlaceholder},
        {"a column of a 10,000-character name is filled",
         QStringLiteral("^FD") + longPlaceholder + QStringLiteral("^FS"),
         {{longName, QStringLiteral("TRASEIRO")}},
         QStringLiteral("^FDTRASEIRO^FS")},
        {"UNICODE decodes UTF-16LE hex",
         QStringLiteral("^FD<<UNICODE PECA_UNICODE>>^FS"),
         {{QStringLiteral("PECA_UNICODE"), carcacaHex}},
         QStringLiteral("^FDCarcaça^FS")},
        {"plain and UNICODE of one column",
         QStringLiteral("<<HEXA>> <<UNICODE HEXA>>"),
         {{QStringLiteral("HEXA"), QStringLiteral("41004200")}},
         QStringLiteral("41004200 AB")},
        {"sixteen digits give four characters, zero units included",
         QStringLiteral("[<<UNICODE H>>]"),
         {{QStringLiteral("H"), QStringLiteral("4100000042000000")}},
         QStringLiteral("[A") + QChar(0) + QStringLiteral("B") + QChar(0) + QStringLiteral("]")},
        {"values as the label shows them",
         QStringLiteral("<<D>> <<T>> <<P>> <<N>> <<I>> <<X>>"),
         {{QStringLiteral("D"), QDate(2024, 3, 7)},
          {QStringLiteral("T"), QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
          {QStringLiteral("P"), 245.5},
          {QStringLiteral("N"), 1234.0},
          {QStringLiteral("I"), 7},
          {QStringLiteral("X"), QVariant()}},
         QStringLiteral("07/03/2024 07/03/2024 245,5 1234 7 ")},
        {"a stamp with a time keeps it",
         QStringLiteral("<<T>>"),
         {{QStringLiteral("T"), QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9))}},
         QStringLiteral("07/03/2024 14:05:09")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels::preencherModelo(c.modelo, c.colunas), c.expected) << c.what;
}

// Found by fuzzing: each value repeating the next column's placeholder ten times made 451
// characters of template and row into ten million.
TEST(ZplPlaceholders, ALabelIsItsTemplateAndValuesOnce) {
    std::vector<ColunaEtiqueta> colunas;
    for (char c = 'A'; c <= 'G'; ++c) {
        const QString next = QStringLiteral("<<%1>>").arg(QChar::fromLatin1(char(c + 1)));
        colunas.push_back({QString(QChar::fromLatin1(c)), next.repeated(10)});
    }
    const QString modelo = QStringLiteral("^XA<<A>>^XZ");
    EXPECT_EQ(labels::preencherModelo(modelo, colunas),
              QStringLiteral("^XA") + QStringLiteral("<<B>>").repeated(10) + QStringLiteral("^XZ"));

    // A label past the bound is refused with a message, not built.
    const QString huge(labels::kTamanhoMaximoEtiqueta, QLatin1Char('Z'));
    try {
        labels::preencherModelo(QStringLiteral("^XA<<A>>^XZ"), {{QStringLiteral("A"), huge}});
        ADD_FAILURE() << "built a label past the bound";
    } catch (const labels::LabelError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("A etiqueta montada passa de ")))
            << e.message().toStdString();
    }
}

TEST(HexParaTexto, DecodesPairsAsUtf16LittleEndian) {
    struct Case {
        const char* hex;
        QString expected;
    };
    const Case cases[] = {
        {"41004200", QStringLiteral("AB")},
        {"410042000", QStringLiteral("AB")},       // odd final digit ignored
        {"410042", QStringLiteral("A")},           // odd final byte ignored
        {"e700AC20", QStringLiteral("ç€")},        // either case of digits
        {"41004200ZZ4300", QStringLiteral("AB")},  // stops at the first pair that is not hex
        {"", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels::HexParaTexto(c.hex), c.expected) << c.hex;
}

TEST(StatementParameters, FindsEachBindOnceInOrder) {
    struct Case {
        const char* sql;
        QStringList expected;
    };
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :CRACHA AND B = :DATA_ABATE AND C = :cracha",
         {"CRACHA", "DATA_ABATE"}},
        {"SELECT ':NAO', \"X:Y\" FROM T -- :COMENTARIO\n WHERE /* :BLOCO */ D = :EMPRESA",
         {"EMPRESA"}},
        {"SELECT X::text FROM T WHERE Y = :BANDA", {"BANDA"}},
        {"SELECT 'it''s :NAO' FROM T WHERE Z=:Z1", {"Z1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels::statementParameters(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST(ParametrosEtiquetaList, FindsByNameIgnoringCaseFirstMatchFirst) {
    labels::TParametrosEtiquetaList list;
    EXPECT_EQ(list.Add({QStringLiteral("Cracha"), QStringLiteral("1234"), QMetaType()}), 0);
    EXPECT_EQ(list.Add({QStringLiteral("CRACHA"), QStringLiteral("9999"), QMetaType()}), 1);
    EXPECT_EQ(list.Add({QStringLiteral("ação"), 1, QMetaType()}), 2);
    ASSERT_NE(list.GetParam(QStringLiteral("cracha")), nullptr);
    EXPECT_EQ(list.GetParam(QStringLiteral("cracha"))->valor, QStringLiteral("1234"));
    ASSERT_NE(list.GetParam(QStringLiteral("AÇÃO")), nullptr);
    EXPECT_EQ(list.GetParam(QStringLiteral("AÇÃO")), &list.Get(2));
    EXPECT_EQ(list.GetParam(QStringLiteral("BANDA")), nullptr);
}

TEST(LayoutNumber, IsWrittenInShortestForm) {
    EXPECT_EQ(labels::numeroDoLayout(12.0), QStringLiteral("12"));
    EXPECT_EQ(labels::numeroDoLayout(12.5), QStringLiteral("12.5"));
}

TEST(ResolutionWorkstationName, FollowsTheStationRuleWithoutTheCharacterTests) {
    struct Case {
        const char* client;
        const char* expected;
    };
    const Case cases[] = {
        {"", "SERVIDOR"},
        {"Console", "SERVIDOR"},
        {"MS Sans Serif", "SERVIDOR"},
        {"ab1", "SERVIDOR"},
        {"term-07", "TERM-07"},
        {"term?07", "TERM?07"},  // the station rule would take the computer here
        {"estação-classificação-2", "ESTAÇÃO-CLASSIF"},  // only 15 characters are read
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels::chooseResolutionWorkstationName(QString::fromUtf8(c.client),
                                                          QStringLiteral("servidor")),
                  QString::fromUtf8(c.expected))
            << c.client;
}

}  // namespace
