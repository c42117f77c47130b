// The label engine against a real plant database: field layouts printed to a file and to a
// network printer on 127.0.0.1, and the print marks on the slaughter records.
#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <vector>

#include "ExpectedOutput.h"
#include "LabelTestSupport.h"
#include "PlantBuilder.h"
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "labels/EtiquetaBranco.h"
#include "labels/ImprimeEtq.h"
#include "labels/LabelError.h"
#include "labels/LabelProgress.h"
#include "labels/PrinterChannels.h"
#include "labels/PrinterOutput.h"
#include "tools/printer-sim/PrinterSimulator.h"

namespace {

using namespace std::chrono_literals;

const QDate kDia(2026, 3, 2);
const QString kCracha = QStringLiteral("004202032026A");

// Each requested half times the three pieces of the carcass, as the plants' layouts do.
const QString kLabelQuery = QStringLiteral(
    "SELECT P.ORIGEM, P.PECA, P.PESO, R.CRACHA, R.DATA_ABATE, H.BANDA "
    "FROM ZELTA_PEC.REGISTRO_ABATE R "
    "JOIN (SELECT 'A' AS BANDA FROM DUAL UNION ALL SELECT 'B' FROM DUAL) H "
    "ON (:BANDA = 'AB' OR H.BANDA = :BANDA) "
    "JOIN (SELECT 1 AS ORIGEM, 'TRASEIRO' AS PECA, 1234.5 AS PESO FROM DUAL "
    "UNION ALL SELECT 2, 'PONTA DE AGULHA', 7 FROM DUAL "
    "UNION ALL SELECT 3, 'DIANTEIRO', 0.25 FROM DUAL) P ON 1 = 1 "
    "WHERE SUBSTR(R.CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4) AND R.DATA_ABATE = :DATA_ABATE "
    "AND R.CODIGO_EMPRESA = :EMPRESA ORDER BY H.BANDA, P.ORIGEM");

using Lines = QList<PlantBuilder::Line>;

// Two lines of two fields: piece and weight, then a fixed text and the slaughter date.
const Lines kTwoByTwo = {
    {PlantBuilder::value(QStringLiteral("PECA"), 16),
     PlantBuilder::value(QStringLiteral("PESO"), 10, QStringLiteral("FM9G990D00"))},
    {PlantBuilder::text(QStringLiteral("ABATE:"), 7),
     PlantBuilder::value(QStringLiteral("DATA_ABATE"), 10, QStringLiteral("DD/MM/YYYY"))},
};
// The bytes each printer got, in labels/expected/: the two-by-two layout prints per piece
// "TRASEIRO        1.234,50", "PONTA DE AGULHA 7,00" or "DIANTEIRO       0,25", then
// "ABATE: 02/03/2026", lines and labels separated by CR LF.
QString expected(const char* name) {
    return QStringLiteral("labels/expected/") + QLatin1String(name);
}

class RecordingProgress final : public labels::LabelProgress {
  public:
    void start(int maximum) override { events.append(QStringLiteral("start %1").arg(maximum)); }
    void advance() override { events.append(QStringLiteral("advance")); }
    void hide() override { events.append(QStringLiteral("hide")); }
    QStringList events;
};

class ImprimeEtqTest : public SessionPlantTest {
  protected:
    static constexpr int kLayout = 20;

    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        build = std::make_unique<PlantBuilder>(owner(), kDia);
        addLayout(kLayout, kLabelQuery, kTwoByTwo);
        // The carcass, another carcass of the day and one of another company.
        addRecord(1, QStringLiteral("0042/11"), 1);
        addRecord(3, QStringLiteral("0043/13"), 1);
        addRecord(4, QStringLiteral("0042/14"), 2);
    }

    db::Database& owner() { return plant().owner(); }

    void addLayout(int id, const QString& sql, const Lines& lines, int ativo = 1, int novo = 0) {
        build->labelLayout(
            id, sql, lines,
            {{QStringLiteral("ATIVO"), ativo},
             {QStringLiteral("NOVO_LAYOUT"), novo},
             {QStringLiteral("LAYOUT_ETIQUETA"), QStringLiteral("^XA^FD<<PECA>> <<BANDA>>^XZ")}});
    }

    // A carcass of the day whose halves went to destinations 5 and 6.
    void addRecord(int id, const QString& cracha, int empresa) {
        build->carcass(cracha.section(QLatin1Char('/'), 1).toInt(),
                       {{QStringLiteral("ID_REGISTRO_ABATE"), id},
                        {QStringLiteral("CODIGO_EMPRESA"), empresa},
                        {QStringLiteral("CRACHA"), cracha},
                        {QStringLiteral("PROCEDENCIA_FINAL"), 5},
                        {QStringLiteral("PROCEDENCIA_FINAL_B"), 6}});
    }

    QVariant column(int id, const char* name) {
        return db::scalar(owner(),
                          QStringLiteral("SELECT %1 FROM ZELTA_PEC.REGISTRO_ABATE "
                                         "WHERE ID_REGISTRO_ABATE = :id")
                              .arg(QLatin1String(name)),
                          {{QStringLiteral("id"), id}});
    }

    // An engine configured as the station does, printer 1 on the file.
    std::unique_ptr<labels::TImprimeEtqClass> engine(
        const QString& pecas1 = QStringLiteral("1,2,3"), const QString& porta2 = {},
        const QString& pecas2 = {}) {
        auto e = std::make_unique<labels::TImprimeEtqClass>(c(), channels_);
        e->setIDLayout(kLayout);
        e->setDataAbate(kDia);
        e->setQtdeEtiqueta(1);
        e->Config()[0].Porta = QStringLiteral("LPT1");
        e->Config()[0].Pecas = pecas1;
        e->Config()[1].Porta = porta2;
        e->Config()[1].Pecas = pecas2;
        e->setPausa([this](std::chrono::milliseconds d) { pauses_.push_back(d); });
        return e;
    }

    QByteArray lpt1() { return fileBytes(lpt1Path_); }
    // What the network printer got before an end marker sent after the print.
    std::vector<QByteArray> lpt2Jobs() {
        labels::EnviarParaImpressora(channels_, QStringLiteral("FIM"), QStringLiteral("LPT2"),
                                     false);
        return printer_.jobsUntilMarker(consumed_);
    }

    std::unique_ptr<PlantBuilder> build;
    std::size_t consumed_ = 0;
    std::vector<std::chrono::milliseconds> pauses_;
    QTemporaryDir dir_;
    QString lpt1Path_ = dir_.filePath(QStringLiteral("lpt1.txt"));
    ScopedEnv lpt1_{"ZELTA_IMPRESSORA_LPT1", lpt1Path_};
    printersim::PrinterSimulator printer_;
    ScopedEnv lpt2_{"ZELTA_IMPRESSORA_LPT2",
                    QStringLiteral("tcp://127.0.0.1:%1").arg(printer_.port())};
    labels::PrinterChannels channels_{nullptr, QStringLiteral("/nonexistent/zelta.ini")};
};

TEST_P(ImprimeEtqTest, TwoLinesOfTwoFieldsForTheChosenPiecesAndHalf) {
    auto e = engine(QStringLiteral("1,3"));
    e->setQtdeEtiqueta(2);
    e->setExecLayoutImpressaoDataUtilizacao(true);
    RecordingProgress gauge;
    e->imprimirEtiquetas(&gauge, QStringLiteral("  ") + kCracha + QStringLiteral(" "), false, 0, {},
                         station::Band::A);

    // Both copies of hindquarter and forequarter, each copy a pass.
    EXPECT_TRUE(matchesExpectedFile(lpt1(), expected("hindquarter-forequarter-two-copies.txt")));
    EXPECT_EQ(pauses_, (std::vector<std::chrono::milliseconds>{200ms, 200ms}));
    EXPECT_EQ(gauge.events, (QStringList{QStringLiteral("start 2"), QStringLiteral("advance"),
                                         QStringLiteral("advance"), QStringLiteral("advance"),
                                         QStringLiteral("advance"), QStringLiteral("hide")}));
    EXPECT_FALSE(
        db::scalar(owner(), QStringLiteral("SELECT DATA_UTILIZACAO FROM "
                                           "ZELTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 20"))
            .isNull());
    EXPECT_TRUE(column(1, "IMPRIMIU").isNull()) << "registration was not asked for";
}

TEST_P(ImprimeEtqTest, CopiesAndHalves) {
    struct Case {
        const char* what;
        bool ultima;
        int qtde;
        QString banda;
        int passes;
        const char* printed;  // in labels/expected/
    };
    const Case cases[] = {
        {"last label prints one copy", true, 3, QStringLiteral("B"), 1, "three-pieces.txt"},
        {"configured copies", false, 3, QStringLiteral("B"), 3, "three-pieces-three-copies.txt"},
        {"blank half means both", true, 3, QStringLiteral(" "), 1, "three-pieces-both-halves.txt"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pauses_.clear();
        QFile::remove(lpt1Path_);
        auto e = engine();
        e->setQtdeEtiqueta(k.qtde);
        e->imprimirEtiquetas(nullptr, kCracha, k.ultima, 0, {}, station::Band::orBoth(k.banda));
        EXPECT_TRUE(matchesExpectedFile(lpt1(), expected(k.printed)));
        EXPECT_EQ(pauses_.size(), static_cast<std::size_t>(k.passes));
    }
}

TEST_P(ImprimeEtqTest, PortChoosesThePrinter) {
    {
        SCOPED_TRACE("only LPT2");
        engine(QStringLiteral("1,2,3"), QStringLiteral("LPT2"), QStringLiteral("2"))
            ->imprimirEtiquetas(nullptr, kCracha, true, 0, QStringLiteral("LPT2"),
                                station::Band::Both);
        EXPECT_FALSE(QFile::exists(lpt1Path_));
        // One job: the plate of each half.
        const std::vector<QByteArray> jobs = lpt2Jobs();
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_TRUE(matchesExpectedFile(jobs[0], expected("plate-both-halves.txt")));
    }
    {
        SCOPED_TRACE("both");
        engine(QStringLiteral("1"), QStringLiteral("LPT2"), QStringLiteral("3"))
            ->imprimirEtiquetas(nullptr, kCracha, true, 0, QString(), station::Band::A);
        EXPECT_TRUE(matchesExpectedFile(lpt1(), expected("hindquarter.txt")));
        const std::vector<QByteArray> jobs = lpt2Jobs();
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_TRUE(matchesExpectedFile(jobs[0], expected("forequarter.txt")));
    }
}

// A carcass label as the plants write it: the record with its company, lot, species, destination
// class, age band, conformation, final destination, quality and weighing, each from its own table.
TEST_P(ImprimeEtqTest, ALabelReadsTheCarcassWithItsLotListsAndWeighing) {
    const int lot = build->lot();
    const int carcass = build->carcass(
        44, {{QStringLiteral("CRACHA"), QStringLiteral("0044/44")},
             {QStringLiteral("ID_LOTE_ABATE"), lot},
             {QStringLiteral("ID_ESPECIE"), build->species(QStringLiteral("BOI"))},
             {QStringLiteral("ID_TIPIFICACAO"),
              build->typification(QStringLiteral("EXPORTACAO UNIAO EUROPEIA"),
                                  {{QStringLiteral("SIGLA"), QStringLiteral("UE")}})},
             {QStringLiteral("ID_QUALIDADE"), build->quality(QStringLiteral("3 - MEDIANA"))},
             {QStringLiteral("ID_IDADE"), build->age(QStringLiteral("4 DENTES"), 25, 36)},
             {QStringLiteral("ID_TIPIFICACAO_CARCACA"),
              build->conformation(QStringLiteral("RETILINEA"))},
             {QStringLiteral("PROCEDENCIA_FINAL"), build->destination(QStringLiteral("UE"))},
             {QStringLiteral("CLASSIFICADO"), 1}});
    build->company(PlantBuilder::kCompany);
    build->weighing(carcass, {{QStringLiteral("ID_LOTE_ABATE"), lot}});
    using B = PlantBuilder;
    build->labelLayout(
        50,
        QStringLiteral(
            "SELECT 1 AS ORIGEM, L.NUMERO_LOTE, R.SEQUENCIA_ABATE, E.DESCRICAO AS ESPECIE, "
            "T.SIGLA, I.DESCRICAO AS IDADE, Q.DESCRICAO AS QUALIDADE, P.PESO1 + P.PESO2 AS PESO, "
            "R.DATA_ABATE, C.DESCRICAO AS CONFORMACAO, D.SIGLA AS DESTINO, F.NOME AS EMPRESA "
            "FROM ZELTA_PEC.REGISTRO_ABATE R "
            "JOIN ZELTA_FIS.EMPRESA F ON F.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
            "JOIN ZELTA_PEC.TIPIFICACAO_CARCACA C "
            "ON C.ID_TIPIFICACAO_CARCACA = R.ID_TIPIFICACAO_CARCACA "
            "JOIN ZELTA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = R.PROCEDENCIA_FINAL "
            "JOIN ZELTA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
            "JOIN ZELTA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE "
            "JOIN ZELTA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO "
            "JOIN ZELTA_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE "
            "JOIN ZELTA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = R.ID_QUALIDADE "
            "JOIN ZELTA_PEC.CARCACA_PESAGEM P ON P.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
            "WHERE SUBSTR(R.CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4) AND R.DATA_ABATE = :DATA_ABATE "
            "AND R.CODIGO_EMPRESA = :EMPRESA"),
        {{B::value(QStringLiteral("EMPRESA"), 24)},
         {B::text(QStringLiteral("LOTE"), 5),
          B::value(QStringLiteral("NUMERO_LOTE"), 5, QStringLiteral("FM9999")),
          B::text(QStringLiteral("SEQ"), 4),
          B::value(QStringLiteral("SEQUENCIA_ABATE"), 3, QStringLiteral("FM999"))},
         {B::value(QStringLiteral("ESPECIE"), 6), B::value(QStringLiteral("SIGLA"), 3),
          B::value(QStringLiteral("IDADE"), 8)},
         {B::value(QStringLiteral("CONFORMACAO"), 10), B::value(QStringLiteral("DESTINO"), 2)},
         {B::value(QStringLiteral("QUALIDADE"), 12),
          B::value(QStringLiteral("PESO"), 10, QStringLiteral("FM9G990D00"))},
         {B::text(QStringLiteral("ABATE:"), 7),
          B::value(QStringLiteral("DATA_ABATE"), 10, QStringLiteral("DD/MM/YYYY"))}});
    auto e = engine(QStringLiteral("1"));
    e->setIDLayout(50);
    e->imprimirEtiquetas(nullptr, QStringLiteral("004402032026A"), false, 0, {}, station::Band::A);
    EXPECT_TRUE(matchesExpectedFile(lpt1(), expected("whole-carcass-record.txt")));
}

// A print that reaches no printer is told, and the carcass does not count as printed.
TEST_P(ImprimeEtqTest, APrintThatReachesNoPrinterIsToldAndNotRegistered) {
    struct Case {
        const char* what;
        QString porta1, pecas1, porta2, pecas2, escolhida;
        QString message;
    };
    const Case cases[] = {
        {"no printer port configured",
         {},
         QStringLiteral("1,2,3"),
         {},
         {},
         {},
         QStringLiteral("Nenhuma porta de impressora está configurada nesta estação: a etiqueta "
                        "não foi impressa. Escolha a porta da impressora e use \"Última "
                        "Etiqueta\".")},
        {"no printer takes a piece",
         QStringLiteral("LPT1"),
         {},
         QStringLiteral("LPT2"),
         {},
         {},
         QStringLiteral("Nenhuma peça (traseiro, ponta de agulha ou dianteiro) está marcada para "
                        "as impressoras nos Parâmetros de Compra Gado: a etiqueta não foi "
                        "impressa.")},
        {"a port that is not one of the station's",
         QStringLiteral("LPT1"),
         QStringLiteral("1,2,3"),
         {},
         {},
         QStringLiteral("COM1"),
         QStringLiteral("A porta COM1 não é uma das impressoras desta estação: a etiqueta não "
                        "foi impressa.")},
        {"a label query with no rows for the carcass",
         QStringLiteral("LPT1"),
         QStringLiteral("4"),
         {},
         {},
         {},
         QStringLiteral("Nenhuma etiqueta do Layout Etiqueta (20) para a porta LPT1: a consulta "
                        "não trouxe dados para imprimir.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto e = engine(k.pecas1, k.porta2, k.pecas2);
        e->Config()[0].Porta = k.porta1;
        e->setExecRegistraImpressao(true);
        try {
            e->imprimirEtiquetas(nullptr, kCracha, true, 0, k.escolhida, station::Band::A);
            ADD_FAILURE() << "nothing said";
        } catch (const labels::LabelError& err) {
            EXPECT_EQ(err.message(), k.message);
        }
        EXPECT_FALSE(QFile::exists(lpt1Path_));
        EXPECT_TRUE(lpt2Jobs().empty());
        EXPECT_TRUE(column(1, "IMPRIMIU").isNull());
    }
}

TEST_P(ImprimeEtqTest, FieldsOfUnsupportedTypesPrintOneEmptyLinePerRow) {
    // A binary column has no format; this query asks for no parameter either.
    const QString blob = plant().backend() == TestBackend::Sqlite
                             ? QStringLiteral("X'00FF'")
                             : QStringLiteral("DECODE('00FF', 'hex')");
    addLayout(21,
              QStringLiteral("SELECT P.ORIGEM, %1 AS FOTO FROM (SELECT 1 AS ORIGEM FROM DUAL "
                             "UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL) P")
                  .arg(blob),
              {{PlantBuilder::value(QStringLiteral("FOTO"), 5)},
               {PlantBuilder::value(QStringLiteral("FOTO"), 3)}});
    auto e = engine(QStringLiteral("1,3"));
    e->setIDLayout(21);
    e->imprimirEtiquetas(nullptr, kCracha, false, 0, {}, {});
    EXPECT_EQ(lpt1(), QByteArray("\r\n\r\n"));
}

TEST_P(ImprimeEtqTest, BuildErrorNamesTheFieldAndStopsBeforeRegistering) {
    addLayout(22, kLabelQuery,
              {{PlantBuilder::value(QStringLiteral("PECA"), 5),
                PlantBuilder::value(QStringLiteral("NAO_EXISTE"), 3)}});
    auto e = engine();
    e->setIDLayout(22);
    e->setExecRegistraImpressao(true);
    e->setExecLayoutImpressaoDataUtilizacao(true);
    try {
        e->imprimirEtiquetas(nullptr, kCracha, false, 0, {}, {});
        FAIL() << "printed a layout with a missing column";
    } catch (const labels::LabelError& err) {
        EXPECT_TRUE(err.message().startsWith(QStringLiteral("Atenção erro ao formatar etiqueta ")))
            << err.message().toStdString();
        EXPECT_TRUE(err.message().contains(QStringLiteral("NAO_EXISTE")));
    }
    EXPECT_TRUE(column(1, "IMPRIMIU").isNull());
    EXPECT_FALSE(QFile::exists(lpt1Path_));
}

TEST_P(ImprimeEtqTest, InactiveLayoutFailsWithTheDatabasesError) {
    addLayout(23, kLabelQuery, kTwoByTwo, 0);
    auto e = engine();
    e->setIDLayout(23);
    e->setExecRegistraImpressao(true);
    EXPECT_THROW(e->imprimirEtiquetas(nullptr, kCracha, false, 0, {}, {}), AppError);
    EXPECT_TRUE(column(1, "IMPRIMIU").isNull());
}

// A broken layout or port ends the print with the message the operator reads, before anything
// reaches the printer or the carcass counts as printed.
TEST_P(ImprimeEtqTest, BadLayoutOrPortStopsWithAMessageAndRegistersNothing) {
    const QString syntaxError = QStringLiteral("SELECT 1 AS ORIGEM FROM DUAL WHERE 1 = = :CRACHA");
    const QString unknownParameter =
        QStringLiteral("SELECT 1 AS ORIGEM, 'X' AS PECA FROM DUAL WHERE :LOTE = :CRACHA");
    const QString folder = dir_.filePath(QStringLiteral("impressora"));
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        const char* what;
        bool zpl;
        QString sql;
        QString lpt1;     // where the printer port leads
        QString message;  // how the operator's message begins
    };
    const Case cases[] = {
        {"field layout, label query that does not parse", false, syntaxError, lpt1Path_, {}},
        {"template layout, label query that does not parse", true, syntaxError, lpt1Path_, {}},
        {"parameter the print has no value for", true, unknownParameter, lpt1Path_,
         QStringLiteral("Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (40) não previsto "
                        "na Rotina de Impressão")},
        {"field layout, port is a folder", false, kLabelQuery, folder,
         folder + QStringLiteral(": ")},
        {"template layout, port is a folder", true, kLabelQuery, folder,
         QStringLiteral("Problemas ao abrir conexão com a porta LPT1 da impressora !")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        owner().exec(QStringLiteral("DELETE FROM ZELTA_VEN.LAYOUT_EXP_CAMPO"));
        owner().exec(QStringLiteral("DELETE FROM ZELTA_VEN.LAYOUT_EXP_REGISTRO"));
        owner().exec(QStringLiteral("DELETE FROM ZELTA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 40"));
        addLayout(40, k.sql,
                  {{PlantBuilder::value(QStringLiteral("ORIGEM"), 2, QStringLiteral("FM0"))}}, 1,
                  k.zpl ? 1 : 0);
        QFile::remove(lpt1Path_);
        const ScopedEnv port("ZELTA_IMPRESSORA_LPT1", k.lpt1);
        auto e = engine();
        e->setIDLayout(40);
        e->setExecRegistraImpressao(true);
        try {
            e->imprimirEtiquetas(nullptr, kCracha, false, 0, {}, {});
            ADD_FAILURE() << "printed";
        } catch (const AppError& err) {
            // A statement that does not parse is reported in the database's own words.
            if (k.message.isEmpty())
                EXPECT_TRUE(err.message().contains(QStringLiteral("syntax error")))
                    << err.message().toStdString();
            else
                EXPECT_TRUE(err.message().startsWith(k.message)) << err.message().toStdString();
        }
        EXPECT_TRUE(column(1, "IMPRIMIU").isNull());
        EXPECT_EQ(QFileInfo(lpt1Path_).size(), 0);
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

TEST_P(ImprimeEtqTest, TemplateLayoutGoesToTheTemplatePrinterWithThePieceFilter) {
    addLayout(24, kLabelQuery, {}, 1, 1);
    auto e = engine(QStringLiteral("LPT2"));
    e->Config()[0].Porta = QStringLiteral("LPT2");
    e->Config()[0].Pecas = QStringLiteral("2");
    e->setIDLayout(24);
    e->setQtdeEtiqueta(3);
    e->imprimirEtiquetas(nullptr, kCracha, false, 0, {}, {});
    // One job a label, one copy: the plate of half A, then of half B.
    const std::vector<QByteArray> jobs = lpt2Jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_TRUE(matchesExpectedFile(jobs[0] + jobs[1], expected("plate-template-both-halves.zpl")));
}

TEST_P(ImprimeEtqTest, RegistrationMarksEveryRecordOfTheBadgeKeyOnly) {
    addRecord(2, QStringLiteral("0042/12"), 1);
    struct Case {
        const char* what;
        bool printedBefore;
        int segundaVia;
        int procedenciaImpressao;  // 9: left as it was
        bool secondCopy;
    };
    const Case cases[] = {
        {"first print", false, 0, 5, false},
        {"second copy of a printed carcass", true, 1, 9, true},
        // Marked printed and second copy in the same step.
        {"second copy of a carcass never printed", false, 1, 5, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        owner().exec(
            QStringLiteral("UPDATE ZELTA_PEC.REGISTRO_ABATE SET IMPRIMIU = %1, "
                           "PROCEDENCIA_IMPRESSAO = 9, PROCEDENCIA_IMPRESSAO_B = 9, SEGUNDA_VIA = "
                           "NULL, USUARIO_SEGUNDA_VIA = NULL, PROCEDENCIA_IMP_SEGUNDA_VIA = NULL, "
                           "PROCEDENCIA_IMP_SEGUNDA_VIA_B = NULL, DATA_IMP_SEGUNDA_VIA = NULL")
                .arg(k.printedBefore ? QStringLiteral("1") : QStringLiteral("NULL")));
        auto e = engine();
        e->registrarImpressao(kCracha, k.segundaVia, kDia, 1);
        for (const int id : {1, 2}) {
            EXPECT_EQ(column(id, "IMPRIMIU").toInt(), 1);
            EXPECT_EQ(column(id, "PROCEDENCIA_IMPRESSAO").toInt(), k.procedenciaImpressao);
            EXPECT_EQ(column(id, "PROCEDENCIA_IMPRESSAO_B").toInt(),
                      k.procedenciaImpressao == 9 ? 9 : 6);
            EXPECT_EQ(column(id, "SEGUNDA_VIA").toInt(), k.secondCopy ? 1 : 0);
            EXPECT_EQ(column(id, "PROCEDENCIA_IMP_SEGUNDA_VIA").toInt(), k.secondCopy ? 5 : 0);
            EXPECT_EQ(column(id, "PROCEDENCIA_IMP_SEGUNDA_VIA_B").toInt(), k.secondCopy ? 6 : 0);
            EXPECT_EQ(column(id, "DATA_IMP_SEGUNDA_VIA").isNull(), !k.secondCopy);
            EXPECT_EQ(column(id, "USUARIO_SEGUNDA_VIA")
                              .toString()
                              .compare(QLatin1String(kTestUser), Qt::CaseInsensitive) == 0,
                      k.secondCopy);
        }
        for (const int other : {3, 4})
            EXPECT_EQ(column(other, "PROCEDENCIA_IMPRESSAO").toInt(), 9) << other;
    }
}

TEST_P(ImprimeEtqTest, ReprintOfANeverPrintedCarcassThroughTheEngine) {
    addRecord(2, QStringLiteral("0042/12"), 1);
    auto e = engine();
    e->setExecRegistraImpressao(true);
    e->imprimirEtiquetas(nullptr, kCracha, true, 1, {}, station::Band::A);
    EXPECT_EQ(column(2, "IMPRIMIU").toInt(), 1);
    EXPECT_EQ(column(2, "SEGUNDA_VIA").toInt(), 1);
    EXPECT_EQ(column(2, "PROCEDENCIA_IMPRESSAO").toInt(), 5);
}

TEST_P(ImprimeEtqTest, BlankLabelRunsTheQueryWithNulls) {
    addLayout(30,
              QStringLiteral("SELECT 'LOTE' AS TITULO FROM DUAL WHERE COALESCE(:CRACHA, 0) = 0 "
                             "AND COALESCE(:EMPRESA, 0) = 0 "
                             "AND COALESCE(:DATA_ABATE, CAST(NULL AS TIMESTAMP)) IS NULL"),
              {{PlantBuilder::text(QStringLiteral("CARCACA"), 8),
                PlantBuilder::value(QStringLiteral("TITULO"), 6)},
               {PlantBuilder::text(QStringLiteral("PESO:"), 6)}},
              1, 1);
    std::vector<std::chrono::milliseconds> pauses;
    labels::ImprimirEtiquetaBranco(c(), channels_, nullptr, 30, 2, QStringLiteral("LPT1"),
                                   [&](std::chrono::milliseconds d) { pauses.push_back(d); });
    EXPECT_TRUE(matchesExpectedFile(lpt1(), expected("blank-label-two-copies.txt")));
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{1500ms}));

    // A layout whose query gives no row without a carcass: told, and no empty job sent.
    QFile::remove(lpt1Path_);
    try {
        labels::ImprimirEtiquetaBranco(c(), channels_, nullptr, kLayout, 0, QStringLiteral("LPT1"),
                                       [](std::chrono::milliseconds) {});
        ADD_FAILURE() << "an empty job went out";
    } catch (const labels::LabelError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("A etiqueta em branco não foi impressa: a consulta do Layout "
                                 "Etiqueta (20) não traz nenhuma linha sem um crachá. Por favor "
                                 "verifique o layout."));
    }
    EXPECT_FALSE(QFile::exists(lpt1Path_));
}

TEST_P(ImprimeEtqTest, BlankLabelRefusals) {
    addLayout(31, QStringLiteral("SELECT 1 AS ORIGEM FROM DUAL WHERE :CRACHA = :DATA_ABATE"), {});
    addLayout(32, kLabelQuery, kTwoByTwo, 0);
    struct Case {
        int layout;
        QString message;
    };
    const Case cases[] = {
        {0, QStringLiteral("É necessário informar o layout e quantidade de etiquetas\r a ser "
                           "impressa no programa \"Parâmetros Compra de Gado\" !")},
        {31, QStringLiteral("Atenção! Parametro Empresa, não localizado no Layoult 31")},
        {32, QStringLiteral("Atenção! Parametro cracha, não localizado no Layoult 32")},
    };
    for (const Case& k : cases) {
        try {
            labels::ImprimirEtiquetaBranco(c(), channels_, nullptr, k.layout, 1,
                                           QStringLiteral("LPT1"),
                                           [](std::chrono::milliseconds) {});
            ADD_FAILURE() << "printed layout " << k.layout;
        } catch (const labels::LabelError& err) {
            EXPECT_EQ(err.message(), k.message);
            EXPECT_EQ(dynamic_cast<const labels::LayoutNaoInformado*>(&err) != nullptr,
                      k.layout == 0);
        }
    }
    EXPECT_FALSE(QFile::exists(lpt1Path_));
}

INSTANTIATE_ON_BOTH_BACKENDS(ImprimeEtqTest);

}  // namespace
