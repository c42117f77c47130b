// The station's label commands on a small plant: printer 1 on a file, printer 2 a network
// label printer on 127.0.0.1, the screen's selectors and dialogs answered from queues.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "PlantBuilder.h"
#include "ScopedEnv.h"
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "labels/LabelProgress.h"
#include "labels/PrinterChannels.h"
#include "labels/PrinterOutput.h"
#include "session/DailyLog.h"
#include "session/GlobalLibrary.h"
#include "session/SharedRoutines.h"
#include "station/StationLabelView.h"
#include "station/StationLabels.h"
#include "station/StationParameters.h"
#include "tests/labels/LabelTestSupport.h"
#include "tests/labels/RawPrinterPorts.h"
#include "tools/printer-sim/PrinterSimulator.h"

namespace {

const QDate kDia(2025, 6, 5);
const QString kEstacao = QStringLiteral("CLASSIF-ETIQUETAS");
// The badge of a carcass of the day, classified and printed (the fixture's carcass 12).
const QString kCracha = QStringLiteral("0012");
// The company's carcass labels (a field layout) and an old layout switched off.
constexpr int kLayout = 1;
constexpr int kLayoutInativo = 3;
const QString kLayoutNaoInformado = QStringLiteral(
    "É necessário informar o layout e quantidade de etiquetas\r a ser impressa no programa "
    "\"Parâmetros Compra de Gado\" !");

struct Shown {
    QString text;
    int size = 0;
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& m, std::ostream* os) {
    *os << m.size << ": " << m.text.toStdString();
}

class RecordingGauge final : public labels::LabelProgress {
  public:
    void start(int) override {
        ++starts;
        visible = true;
    }
    void advance() override {}
    void hide() override { visible = false; }
    int starts = 0;
    bool visible = false;
};

// The station's screen as the label commands see it. A question nobody queued an answer for
// fails the test: the command asked something it should not have.
class QueuedLabelView final : public StationLabelView {
  public:
    QString printerPort(int selector) const override { return selector == 1 ? port1 : port2; }
    labels::LabelProgress& labelProgress() override { return gauge; }
    std::optional<QString> askReprintPort(const QStringList& ports) override {
        reprintQuestions << ports;
        if (reprintAnswers.empty()) {
            ADD_FAILURE() << "unexpected ports dialog";
            return std::nullopt;
        }
        const std::optional<QString> answer = reprintAnswers.front();
        reprintAnswers.pop_front();
        return answer;
    }
    BlankLabelAnswer askBlankLabel(const BlankLabelRequest& request) override {
        blankRequests.push_back(request);
        if (blankAnswers.empty()) {
            ADD_FAILURE() << "unexpected layout dialog";
            return {};
        }
        const BlankLabelAnswer answer = blankAnswers.front();
        blankAnswers.pop_front();
        return answer;
    }
    void showPrinterState(int selector, bool ok, const QString& text) override {
        printerStates[selector] = {ok, text};
    }
    void showSecondCopy(const QStringList& ports, bool showPorts) override {
        secondCopyPorts << (showPorts ? ports : QStringList{QStringLiteral("<hidden>")});
        if (whileSecondCopyShows)
            whileSecondCopyShows();
    }
    void showGrfUpload() override {
        ++grfUploads;
        if (whileGrfUploadShows)
            whileGrfUploadShows();
    }
    int grfUploads = 0;
    std::function<void()> whileGrfUploadShows;

    QString port1 = QStringLiteral("LPT1");
    QString port2 = QStringLiteral("LPT2");
    RecordingGauge gauge;
    std::deque<std::optional<QString>> reprintAnswers;
    QList<QStringList> reprintQuestions;
    std::deque<BlankLabelAnswer> blankAnswers;
    std::vector<BlankLabelRequest> blankRequests;
    QList<QStringList> secondCopyPorts;
    std::function<void()> whileSecondCopyShows;
    QHash<int, std::pair<bool, QString>> printerStates;
};

// Each label of a field-layout print by its piece line ("TRASEIRO BANDA A"), sorted: the
// label query does not order its rows.
QStringList labelsIn(const QByteArray& bytes) {
    QStringList out;
    for (const QByteArray& line : bytes.split('\n')) {
        const QString text = QString::fromLatin1(line).simplified();
        if (text.contains(QLatin1String(" BANDA ")))
            out << text;
    }
    out.sort();
    return out;
}

// copies of each of the pieces ("T" hindquarter, "P" plate, "D" forequarter) of a half.
QStringList expected(const char* pieces, int copies, const char* banda = "A") {
    QStringList out;
    for (const char* p = pieces; *p; ++p) {
        const QString piece = *p == 'T'   ? QStringLiteral("TRASEIRO")
                              : *p == 'P' ? QStringLiteral("PONTA DE AGULHA")
                                          : QStringLiteral("DIANTEIRO");
        for (int i = 0; i < copies; ++i)
            out << piece + QStringLiteral(" BANDA ") + QLatin1String(banda);
    }
    out.sort();
    return out;
}

class StationLabelsTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        build = std::make_unique<PlantBuilder>(plant().owner(), kDia);
        build->company();
        build->carcassLabelLayout(kLayout, {{"DESCRICAO", "ETIQUETA CARCACA - TEXTO"}});
        build->labelLayout(kLayoutInativo, PlantBuilder::carcassLabelQuery(),
                           {{PlantBuilder::value(QStringLiteral("CRACHA"), 12)}},
                           {{"DESCRICAO", "ETIQUETA CARCACA - MODELO 2019"}, {"ATIVO", 0}});
        // The company prints its field layout here, two copies, and prints at the
        // classification; with two printers, printer 1 takes the hindquarters and printer 2
        // the plates and forequarters.
        build->parameters({{"LAYOUT_ETIQUETA_CLASSIFICACAO", kLayout},
                           {"QUANTIDADE_ETIQUETAS", 2},
                           {"MODO_CLASSIFICACAO_FINAL", 1},
                           {"UTILIZA_ETIQUETAS_SIMULTANEAS", 1},
                           {"IMPRIMIR_P1_TRASEIRO", 1},
                           {"IMPRIMIR_P1_PONTA_AGULHA", 0},
                           {"IMPRIMIR_P1_DIANTEIRO", 0},
                           {"IMPRIMIR_P2_TRASEIRO", 0},
                           {"IMPRIMIR_P2_PONTA_AGULHA", 1},
                           {"IMPRIMIR_P2_DIANTEIRO", 1}});
        // This workstation's row with its two printers, and the scale's, which keeps its own.
        build->workstation(kEstacao,
                           {{"QTDE_IMPRESSORAS_ESTACAO", 2}, {"PORTA_IMPRESSORA_2", "LPT2"}});
        build->workstation(QLatin1String(PlantBuilder::kScale));
        // Carcass 12 (kCracha) and its neighbour 13, classified, weighed and printed.
        const int lot =
            build->lot({{"ID_DESTINO_ABATE", build->destination(QStringLiteral("MI"))}});
        for (int sequence : {12, 13})
            build->weighing(build->carcass(sequence, {{"ID_LOTE_ABATE", lot},
                                                      {"CLASSIFICADO", 1},
                                                      {"CLASSIFICADO_BANDA_B", 1},
                                                      {"IMPRIMIU", 1}}),
                            {{"ID_LOTE_ABATE", lot}});
        labels_ = std::make_unique<StationLabels>(
            c(), channels_, view_,
            [this](const QString& text, int size) {
                messages_.push_back({text, size});
            },
            1, kEstacao);
        labels_->setPausa([](std::chrono::milliseconds) {});
    }
    void TearDown() override {
        labels_.reset();
        SessionPlantTest::TearDown();
    }

    void exec(const char* sql, const QVariantMap& binds = {}) {
        plant().owner().exec(QString::fromUtf8(sql), binds);
    }
    QVariant scalar(const char* sql) {
        return db::scalar(plant().owner(), QString::fromUtf8(sql),
                          {{QStringLiteral("dia"), kDia.startOfDay()}});
    }
    void configure() { labels_->ConfigurarImpressao(station::readStationParameters(c(), 1), kDia); }
    void setSimultaneous(int on) {
        exec("UPDATE ZELTA_PEC.PARAMETROS SET UTILIZA_ETIQUETAS_SIMULTANEAS = :on",
             {{QStringLiteral("on"), on}});
    }
    // The carcass's record (its first one, should the badge key name more).
    QVariant recordColumn(const char* column) {
        return db::scalar(
            plant().owner(),
            QStringLiteral("SELECT MIN(%1) FROM ZELTA_PEC.REGISTRO_ABATE WHERE "
                           "SUBSTR(CRACHA, 1, 4) = :cracha AND DATA_ABATE = :dia")
                .arg(QLatin1String(column)),
            {{QStringLiteral("cracha"), kCracha}, {QStringLiteral("dia"), kDia.startOfDay()}});
    }

    // What printer 1 got since the last call (nothing: the file was not even opened).
    QStringList printer1() {
        const QStringList out = QFile::exists(lpt1Path_) ? labelsIn(fileBytes(lpt1Path_))
                                                         : QStringList{QStringLiteral("<none>")};
        QFile::remove(lpt1Path_);
        return out;
    }
    // What printer 2 got since the last call, told apart from "not yet" by an end marker.
    QStringList printer2() {
        labels::EnviarParaImpressora(channels_, QStringLiteral("FIM"), QStringLiteral("LPT2"),
                                     false);
        QByteArray bytes;
        for (const QByteArray& job : printer_.jobsUntilMarker(taken_))
            bytes += job;
        return labelsIn(bytes);
    }

    QTemporaryDir dir_;
    QString lpt1Path_ = dir_.filePath(QStringLiteral("lpt1.txt"));
    QString com3Path_ = dir_.filePath(QStringLiteral("com3.txt"));
    ScopedEnv lpt1_{"ZELTA_IMPRESSORA_LPT1", lpt1Path_};
    ScopedEnv com3_{"ZELTA_IMPRESSORA_COM3", com3Path_};
    // A printer whose device is gone.
    ScopedEnv com2_{"ZELTA_IMPRESSORA_COM2", dir_.filePath(QStringLiteral("sem-pasta/com2.txt"))};
    printersim::PrinterSimulator printer_;
    std::size_t taken_ = 0;
    ScopedEnv lpt2_{"ZELTA_IMPRESSORA_LPT2",
                    QStringLiteral("tcp://127.0.0.1:%1").arg(printer_.port())};
    labels::PrinterChannels channels_{nullptr, QStringLiteral("/nonexistent/zelta.ini")};
    std::unique_ptr<PlantBuilder> build;
    QueuedLabelView view_;
    std::vector<Shown> messages_;
    std::unique_ptr<StationLabels> labels_;
};

TEST_P(StationLabelsTest, PrintAfterSaveSendsEachPrinterItsPieces) {
    const QStringList none;
    struct Case {
        const char* name;
        int simultaneous;
        QString port2;
        QStringList onPrinter1;
        QStringList onPrinter2;
    };
    const Case cases[] = {
        {"one printer prints every piece", 0, QStringLiteral("LPT2"), expected("TPD", 2), none},
        {"two printers split the pieces", 1, QStringLiteral("LPT2"), expected("T", 2),
         expected("PD", 2)},
        {"an empty second selector means one printer", 1, QString(), expected("TPD", 2), none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setSimultaneous(k.simultaneous);
        view_.port2 = k.port2;
        configure();
        labels_->printAfterSave(false, kCracha, station::Band::A);
        EXPECT_EQ(printer1(), k.onPrinter1);
        EXPECT_EQ(printer2(), k.onPrinter2);
    }
    EXPECT_TRUE(messages_.empty()) << messages_.front().text.toStdString();
    EXPECT_GT(view_.gauge.starts, 0);
    EXPECT_FALSE(view_.gauge.visible);
}

TEST_P(StationLabelsTest, PrintAfterSaveOnlyWhenTheCompanyPrintsAtTheClassification) {
    setSimultaneous(0);
    struct Case {
        bool erro;
        int modo;
        int localRastreabilidade;
        bool prints;
    };
    const Case cases[] = {
        {false, 0, 1, false},  // printed at the traceability point
        {false, 1, 1, true},
        {false, 0, 0, true},
        {true, 1, 0, false},  // the save failed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "erro " << k.erro << " modo " << k.modo << " local "
                                        << k.localRastreabilidade);
        exec(
            "UPDATE ZELTA_PEC.PARAMETROS SET MODO_CLASSIFICACAO_FINAL = :modo, "
            "LOCAL_IMP_ETQ_RASTREABILIDADE = :local",
            {{QStringLiteral("modo"), k.modo}, {QStringLiteral("local"), k.localRastreabilidade}});
        configure();
        EXPECT_EQ(labels_->printAfterSave(k.erro, kCracha, station::Band::A),
                  k.prints ? StationLabels::AfterSave::Sent : StationLabels::AfterSave::NotPrinted);
        EXPECT_EQ(printer1(),
                  k.prints ? expected("TPD", 2) : QStringList{QStringLiteral("<none>")});
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_P(StationLabelsTest, LastLabelOnOneChosenPortIsASecondCopy) {
    configure();
    ASSERT_TRUE(recordColumn("SEGUNDA_VIA").isNull());

    // Cancelled: nothing printed, nothing marked.
    view_.reprintAnswers = {std::nullopt};
    labels_->ultimaEtiqueta(kCracha, station::Band::A);
    EXPECT_EQ(view_.reprintQuestions,
              (QList<QStringList>{{QStringLiteral("LPT1"), QStringLiteral("LPT2")}}));
    EXPECT_EQ(printer1(), QStringList{QStringLiteral("<none>")});
    EXPECT_TRUE(printer2().isEmpty());
    EXPECT_TRUE(recordColumn("SEGUNDA_VIA").isNull());

    // "Porta" LPT2: one copy there, the carcass marked as reprinted by this user.
    view_.reprintAnswers = {QStringLiteral("LPT2")};
    labels_->ultimaEtiqueta(kCracha, station::Band::A);
    EXPECT_EQ(printer1(), QStringList{QStringLiteral("<none>")});
    EXPECT_EQ(printer2(), expected("PD", 1));
    EXPECT_EQ(recordColumn("SEGUNDA_VIA").toInt(), 1);
    EXPECT_EQ(recordColumn("USUARIO_SEGUNDA_VIA").toString(), QLatin1String(kTestUser));
    EXPECT_FALSE(recordColumn("DATA_IMP_SEGUNDA_VIA").isNull());

    // "Ambas as Portas": each printer its pieces, still one copy.
    view_.reprintAnswers = {QString()};
    labels_->ultimaEtiqueta(kCracha, station::Band::B);
    EXPECT_EQ(printer1(), expected("T", 1, "B"));
    EXPECT_EQ(printer2(), expected("PD", 1, "B"));

    // One printer: nothing to choose.
    view_.port2.clear();
    configure();
    labels_->ultimaEtiqueta(kCracha, station::Band::A);
    EXPECT_EQ(printer1(), expected("TPD", 1));
    EXPECT_EQ(view_.reprintQuestions.size(), 3);
    EXPECT_TRUE(messages_.empty());
}

TEST_P(StationLabelsTest, SecondCopyDialogOffersThePortsAndPrintsTheConfiguredCopies) {
    configure();
    view_.whileSecondCopyShows = [this] {
        labels_->segundaVia(kCracha + QStringLiteral("/12"), QStringLiteral("LPT1"),
                            station::Band::B);
    };
    labels_->abrirSegundaVia();
    EXPECT_EQ(printer1(), expected("T", 2, "B"));
    EXPECT_TRUE(printer2().isEmpty());
    EXPECT_EQ(recordColumn("SEGUNDA_VIA").toInt(), 1);

    // The dialog follows the selectors as they are now, without a print in between.
    view_.whileSecondCopyShows = nullptr;
    view_.port2.clear();
    labels_->abrirSegundaVia();
    EXPECT_EQ(view_.secondCopyPorts,
              (QList<QStringList>{{QStringLiteral("LPT1"), QStringLiteral("LPT2")},
                                  {QStringLiteral("<hidden>")}}));
    EXPECT_TRUE(messages_.empty());
}

TEST_P(StationLabelsTest, MissingOrInactiveLayoutStopsEveryPrint) {
    view_.port2.clear();
    struct Case {
        const char* layout;
        Shown message;
    };
    const Case cases[] = {
        {"NULL", {kLayoutNaoInformado, 18}},
        {"3",  // kLayoutInativo
         {QStringLiteral("O Layout (3) parametrizado nos Parâmetros de Compra Gado, encontra-se "
                         "\"Inativo\"!"),
          10}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layout);
        messages_.clear();
        plant().owner().exec(
            QStringLiteral("UPDATE ZELTA_PEC.PARAMETROS SET LAYOUT_ETIQUETA_CLASSIFICACAO = ") +
            QLatin1String(k.layout));
        configure();
        // The save stops there too: it reads the refusal from the print after it.
        EXPECT_EQ(labels_->printAfterSave(false, kCracha, station::Band::A),
                  StationLabels::AfterSave::LayoutRefused);
        labels_->ultimaEtiqueta(kCracha, station::Band::A);
        labels_->segundaVia(kCracha, QString(), station::Band::A);
        EXPECT_EQ(messages_, (std::vector<Shown>{k.message, k.message, k.message}));
        EXPECT_EQ(printer1(), QStringList{QStringLiteral("<none>")});
        EXPECT_TRUE(recordColumn("SEGUNDA_VIA").isNull());
    }
}

// "Carregar GRF" opens the upload with the station's layout as the only one whose packages are
// wanted; the start-up's list holds that layout's packages.
TEST_P(StationLabelsTest, LoadGraphicsListsTheStationsLayoutForTheUploadWindow) {
    for (int p : {7, 3, 9})
        build->row(QStringLiteral("ZELTA_PCP.PACOTE_GRF"),
                   {{"ID_PACOTE_GRF", p}, {"DESCRICAO", QStringLiteral("PACOTE %1").arg(p)}});
    for (int p : {7, 3})
        build->row(QStringLiteral("ZELTA_VEN.LAYOUT_EXP_GRF"),
                   {{"ID_LAYOUT_EXP", kLayout}, {"ID_PACOTE_GRF", p}});
    build->row(QStringLiteral("ZELTA_VEN.LAYOUT_EXP_GRF"),
               {{"ID_LAYOUT_EXP", kLayoutInativo}, {"ID_PACOTE_GRF", 9}});
    // Another caller's list, left behind.
    InsereClausulaIn(c(), 99, 42);
    configure();
    labels_->abrirPacotesGrf();
    EXPECT_EQ(labels_->pacotesGrf(), (QList<qint64>{3, 7}));

    QStringList listed;
    view_.whileGrfUploadShows = [&] {
        for (const char* sql : {"SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 99",
                                "SELECT MIN(NUMERO) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 99"})
            listed << db::scalar(plant().owner(), QLatin1String(sql)).toString();
    };
    labels_->carregarGrf();
    EXPECT_EQ(view_.grfUploads, 1);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0], QStringLiteral("1"));
    EXPECT_EQ(listed[1].toDouble(), kLayout);
    EXPECT_TRUE(messages_.empty());

    // Without a layout the window opens all the same, with nothing listed.
    exec("UPDATE ZELTA_PEC.PARAMETROS SET LAYOUT_ETIQUETA_CLASSIFICACAO = NULL");
    configure();
    labels_->abrirPacotesGrf();
    EXPECT_TRUE(labels_->pacotesGrf().isEmpty());
    listed.clear();
    labels_->carregarGrf();
    EXPECT_EQ(view_.grfUploads, 2);
    EXPECT_EQ(listed.value(0), QStringLiteral("0"));
}

TEST_P(StationLabelsTest, PrinterFailureIsShownAndLeavesTheCarcassUnmarked) {
    view_.port1 = QStringLiteral("COM2");
    view_.port2.clear();
    configure();
    labels_->ultimaEtiqueta(kCracha, station::Band::A);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].size, 12);
    EXPECT_TRUE(messages_[0].text.startsWith(dir_.filePath(QStringLiteral("sem-pasta/com2.txt"))))
        << messages_[0].text.toStdString();
    EXPECT_TRUE(recordColumn("SEGUNDA_VIA").isNull());
}

// A printer that never takes the job (a FIFO nobody reads, a network printer that refuses)
// ends in a message naming the port and the cause, saying the carcass is saved and how to print
// again; the fault is in the daily log and the carcass does not count as printed.
TEST_P(StationLabelsTest, PrinterFaultsAreLoggedAndToldWithTheWayToReprint) {
    const QString fifo = dir_.filePath(QStringLiteral("lpt3.fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const ScopedEnv lpt3("ZELTA_IMPRESSORA_LPT3", fifo);
    const quint16 refusing = closedLocalPort();
    const ScopedEnv com1("ZELTA_IMPRESSORA_COM1",
                         QStringLiteral("tcp://127.0.0.1:%1").arg(refusing));
    channels_.setTimeouts({300, 300});
    const QString logFolder = dir_.filePath(QStringLiteral("log"));
    labels_->setLogFolder(logFolder);
    const QString reprint = QStringLiteral(
        "A carcaça está gravada. Para imprimir a etiqueta de novo, use \"Última Etiqueta\".");
    // The carcass not printed yet: a print that fails must leave it so.
    exec("UPDATE ZELTA_PEC.REGISTRO_ABATE SET IMPRIMIU = NULL");
    struct Case {
        const char* what;
        QString port;
        QStringList told;  // in the message, in order
    };
    const Case cases[] = {
        {"a FIFO nobody reads",
         QStringLiteral("LPT3"),
         {fifo + QStringLiteral(": tempo esgotado ao abrir"),
          QStringLiteral("(impressora da porta LPT3)"), reprint}},
        {"a network printer refusing the connection",
         QStringLiteral("COM1"),
         {QStringLiteral("Não foi possível conectar à impressora de rede 127.0.0.1:%1: conexão "
                         "recusada")
              .arg(refusing),
          reprint}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        messages_.clear();
        view_.port1 = k.port;
        view_.port2.clear();
        configure();
        labels_->printAfterSave(false, kCracha, station::Band::A);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].size, 12);
        qsizetype at = 0;
        for (const QString& part : k.told) {
            const qsizetype found = messages_[0].text.indexOf(part, at);
            EXPECT_GE(found, 0) << part.toStdString() << " in " << messages_[0].text.toStdString();
            at = found < 0 ? at : found + part.size();
        }
        EXPECT_TRUE(recordColumn("IMPRIMIU").isNull());
        const QByteArray log =
            fileBytes(DailyLog(logFolder).fileName(QString(), QDate::currentDate()));
        EXPECT_TRUE(QString::fromUtf8(log).contains(k.port)) << log.toStdString();
        // The status strip shows the printer in fault.
        EXPECT_EQ(view_.printerStates.value(1),
                  std::make_pair(false, QStringLiteral("Impressora 1: ") + k.port +
                                            QStringLiteral(" com falha")));
    }
    // A job that reaches the printer clears it.
    const ScopedEnv lpt1("ZELTA_IMPRESSORA_LPT1", dir_.filePath(QStringLiteral("lpt1.txt")));
    view_.port1 = QStringLiteral("LPT1");
    configure();
    labels_->printAfterSave(false, kCracha, station::Band::A);
    EXPECT_EQ(view_.printerStates.value(1),
              std::make_pair(true, QStringLiteral("Impressora 1: LPT1")));
}

TEST_P(StationLabelsTest, SelectorChangeIsStoredAndUsedAtOnce) {
    configure();
    const QVariant scaleRow = scalar(
        "SELECT PORTA_IMPRESSORA_1 FROM ZELTA_PCP.PARAMETRO_BALANCA WHERE ESTACAO <> "
        "'CLASSIF-ETIQUETAS'");

    view_.port1 = QStringLiteral("COM3");
    labels_->portaAlterada(1, QStringLiteral("COM3"));
    labels_->printAfterSave(false, kCracha, station::Band::A);
    EXPECT_EQ(labelsIn(fileBytes(com3Path_)), expected("T", 2));
    EXPECT_EQ(printer2(), expected("PD", 2));

    // The empty item: one printer from now on.
    QFile::remove(com3Path_);
    view_.port2.clear();
    labels_->portaAlterada(2, QString());
    labels_->printAfterSave(false, kCracha, station::Band::A);
    EXPECT_EQ(labelsIn(fileBytes(com3Path_)), expected("TPD", 2));
    EXPECT_TRUE(printer2().isEmpty());

    EXPECT_EQ(scalar("SELECT PORTA_IMPRESSORA_1 FROM ZELTA_PCP.PARAMETRO_BALANCA "
                     "WHERE ESTACAO = 'CLASSIF-ETIQUETAS'")
                  .toString(),
              QStringLiteral("COM3"));
    EXPECT_TRUE(scalar("SELECT PORTA_IMPRESSORA_2 FROM ZELTA_PCP.PARAMETRO_BALANCA "
                       "WHERE ESTACAO = 'CLASSIF-ETIQUETAS'")
                    .isNull());
    EXPECT_EQ(scalar("SELECT QTDE_IMPRESSORAS_ESTACAO FROM ZELTA_PCP.PARAMETRO_BALANCA "
                     "WHERE ESTACAO = 'CLASSIF-ETIQUETAS'")
                  .toInt(),
              2);
    // Only this workstation's row.
    EXPECT_EQ(scalar("SELECT PORTA_IMPRESSORA_1 FROM ZELTA_PCP.PARAMETRO_BALANCA WHERE ESTACAO "
                     "<> 'CLASSIF-ETIQUETAS'"),
              scaleRow);
    EXPECT_TRUE(messages_.empty());
}

TEST_P(StationLabelsTest, BlankLabelWithTheDialogsLayoutCopiesAndPort) {
    // A blank layout: fixed text and a value its query gives with no carcass.
    build->labelLayout(
        50,
        QStringLiteral("SELECT 'LOTE' AS TITULO FROM DUAL WHERE COALESCE(:CRACHA, 0) = 0 "
                       "AND COALESCE(:EMPRESA, 0) = 0 "
                       "AND COALESCE(:DATA_ABATE, CAST(NULL AS TIMESTAMP)) IS NULL"),
        {{PlantBuilder::text(QStringLiteral("BRANCO"), 7),
          PlantBuilder::value(QStringLiteral("TITULO"), 6)}},
        {{"DESCRICAO", "ETIQUETA EM BRANCO"}});
    const QByteArray label = "BRANCO LOTE\r\n";
    auto blank = [](qint64 layout, int quantity, const char* port, bool confirmed = true) {
        return BlankLabelAnswer{confirmed, layout, quantity, QString::fromLatin1(port)};
    };

    // Two printers: the operator's port; no copies count as one.
    configure();
    view_.blankAnswers = {blank(50, 0, "LPT2")};
    labels_->etiquetaBranco();
    ASSERT_EQ(view_.blankRequests.size(), 1u);
    EXPECT_EQ(view_.blankRequests[0].layout, kLayout);
    EXPECT_EQ(view_.blankRequests[0].description, QStringLiteral("ETIQUETA CARCACA - TEXTO"));
    EXPECT_EQ(view_.blankRequests[0].ports,
              (QStringList{QStringLiteral("LPT1"), QStringLiteral("LPT2")}));
    labels::EnviarParaImpressora(channels_, QStringLiteral("FIM"), QStringLiteral("LPT2"), false);
    EXPECT_EQ(printer_.jobsUntilMarker(taken_), std::vector<QByteArray>{label});

    // One printer: the first selector's, whatever port the dialog held.
    setSimultaneous(0);
    configure();
    view_.blankAnswers = {blank(50, 2, "LPT2")};
    labels_->etiquetaBranco();
    EXPECT_TRUE(view_.blankRequests[1].ports.isEmpty());
    EXPECT_EQ(fileBytes(lpt1Path_), label + label);
    QFile::remove(lpt1Path_);

    // No layout typed, or cancelled: nothing printed. An inactive preset has no description.
    exec("UPDATE ZELTA_PEC.PARAMETROS SET LAYOUT_ETIQUETA_CLASSIFICACAO = 3");
    configure();
    view_.blankAnswers = {blank(0, 1, ""), blank(50, 1, "", false)};
    labels_->etiquetaBranco();
    labels_->etiquetaBranco();
    EXPECT_EQ(view_.blankRequests[2].layout, 3);
    EXPECT_TRUE(view_.blankRequests[2].description.isEmpty());
    EXPECT_FALSE(QFile::exists(lpt1Path_));
    EXPECT_EQ(messages_,
              (std::vector<Shown>{{QStringLiteral("É necessário informar o layout!"), 18}}));
}

// "Etiqueta em Branco" with the company's carcass layout: its fixed text, with no carcass data.
TEST_P(StationLabelsTest, TheCarcassLayoutPrintsABlankLabel) {
    setSimultaneous(0);
    configure();
    view_.blankAnswers = {BlankLabelAnswer{true, kLayout, 1, QString()}};
    labels_->etiquetaBranco();
    EXPECT_TRUE(messages_.empty()) << messages_.front().text.toStdString();
    const QString printed = QString::fromLatin1(fileBytes(lpt1Path_));
    for (const char* text : {"CRACHA:", "SEQ.:", "ABATE:", "LOTE:", "DESTINO:", "PESO:"})
        EXPECT_TRUE(printed.contains(QLatin1String(text)))
            << text << " in " << printed.toStdString();
    EXPECT_FALSE(printed.contains(kCracha));
}

// "~HS" is a ZPL command: a network printer fed field-layout lines would print it. Each label
// path to a network printer sends a field layout's lines as they are, exactly what a file port
// gets, without asking the status; with a ZPL layout the same paths ask first and an
// out-of-paper printer gets nothing.
TEST_P(StationLabelsTest, OnlyZplLabelsAreAskedTheNetworkPrintersStatusFirst) {
    setSimultaneous(0);
    view_.port2.clear();
    struct Path {
        const char* name;
        std::function<void()> print;
    };
    const Path paths[] = {
        {"save", [this] { labels_->printAfterSave(false, kCracha, station::Band::A); }},
        {"Última Etiqueta", [this] { labels_->ultimaEtiqueta(kCracha, station::Band::A); }},
        {"Segunda Via", [this] { labels_->segundaVia(kCracha, QString(), station::Band::B); }},
        {"Etiqueta em Branco",
         [this] {
             view_.blankAnswers = {BlankLabelAnswer{true, kLayout, 2, QString()}};
             labels_->etiquetaBranco();
         }},
    };
    // What the network printer got since the last call, as bytes.
    auto network = [this] {
        labels::EnviarParaImpressora(channels_, QStringLiteral("FIM"), QStringLiteral("LPT2"),
                                     false);
        QByteArray bytes;
        for (const QByteArray& job : printer_.jobsUntilMarker(taken_))
            bytes += job;
        return bytes;
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        view_.port1 = QStringLiteral("LPT1");
        configure();
        path.print();
        const QByteArray onFile = fileBytes(lpt1Path_);
        QFile::remove(lpt1Path_);
        ASSERT_FALSE(onFile.isEmpty());
        view_.port1 = QStringLiteral("LPT2");
        configure();
        path.print();
        EXPECT_EQ(network(), onFile);
    }
    EXPECT_EQ(printer_.statusRequests(), 0);
    EXPECT_TRUE(messages_.empty()) << messages_.front().text.toStdString();

    // The same carcass on a ZPL template: one label a piece, each asked for first.
    constexpr int kZpl = 60;
    build->labelLayout(kZpl, PlantBuilder::carcassLabelQuery(), {},
                       {{"LAYOUT_ETIQUETA", QStringLiteral("^XA^FD<<PECA>> <<BANDA>>^XZ")}});
    exec(
        "UPDATE ZELTA_PEC.PARAMETROS SET LAYOUT_ETIQUETA_CLASSIFICACAO = 60, "
        "QUANTIDADE_ETIQUETAS = 1");
    view_.port1 = QStringLiteral("LPT2");
    configure();
    int asked = 0;
    for (const Path& path : {paths[0], paths[1], paths[2]}) {
        SCOPED_TRACE(path.name);
        path.print();
        asked += 3;
        EXPECT_EQ(printer_.statusRequests(), asked);
        EXPECT_TRUE(QString::fromLatin1(network()).contains(QLatin1String("^XA^FDTRASEIRO")));

        printer_.setFaults({printersim::Fault::PaperOut});
        messages_.clear();
        path.print();
        asked += 1;
        EXPECT_EQ(printer_.statusRequests(), asked);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_TRUE(messages_[0].text.contains(
            QStringLiteral("A impressora da porta LPT2 está sem papel.")))
            << messages_[0].text.toStdString();
        printer_.setFaults({});
        EXPECT_TRUE(network().isEmpty());
        messages_.clear();
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(StationLabelsTest);

}  // namespace
