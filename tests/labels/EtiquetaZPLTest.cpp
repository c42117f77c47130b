// Template labels against a real plant database and a network printer on 127.0.0.1.
#include <gtest/gtest.h>
#include <QStringList>
#include <functional>
#include <optional>

#include "LabelTestSupport.h"
#include "SessionPlantTest.h"
#include "TcpSink.h"
#include "db/Query.h"
#include "labels/EtiquetaZPL.h"
#include "labels/LabelError.h"
#include "labels/LabelProgress.h"
#include "labels/PrinterChannels.h"
#include "labels/PrinterOutput.h"
#include "session/WorkstationName.h"

namespace {

const QString kLabelQuery = QStringLiteral(
    "SELECT P.ORIGEM, P.PECA FROM ("
    "SELECT 1 AS ORIGEM, 'TRASEIRO' AS PECA FROM DUAL "
    "UNION ALL SELECT 2, 'PONTA DE AGULHA' FROM DUAL "
    "UNION ALL SELECT 3, 'DIANTEIRO' FROM DUAL) P "
    "WHERE P.PECA <> :CRACHA AND P.ORIGEM >= :EMPRESA ORDER BY P.ORIGEM");
// The client name keeps a "?": the station's own rule would take the computer name instead.
const QString kStation = QStringLiteral("ESTACAO?LAB");

class RecordingProgress final : public labels::LabelProgress {
  public:
    void start(int maximum) override { events.append(QStringLiteral("start %1").arg(maximum)); }
    void advance() override { events.append(QStringLiteral("advance")); }
    void hide() override { events.append(QStringLiteral("hide")); }
    QStringList events;
};

class EtiquetaZPLTest : public SessionPlantTest {
  protected:
    void SetUp() override {
        SessionPlantTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetLayout();
    }

    void resetLayout() {
        owner().exec(QStringLiteral("DELETE FROM ZELTA_VEN.LAYOUT_EXP"));
        const QString insert = QStringLiteral(
            "INSERT INTO ZELTA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, SQL, NOVO_LAYOUT, "
            "LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI) "
            "VALUES (:id, 'CARCACA', 1, :sql, :novo, :z203, :z300, :z600)");
        for (const int id : {12, 13})
            owner().exec(
                insert,
                {{QStringLiteral("id"), id},
                 {QStringLiteral("sql"), kLabelQuery},
                 {QStringLiteral("novo"), id == 12 ? 1 : 0},
                 {QStringLiteral("z203"), QStringLiteral("^XA^FD203 <<ORIGEM>> <<PECA>>^XZ")},
                 {QStringLiteral("z300"), QStringLiteral("^XA^FD300 <<PECA>>^XZ")},
                 {QStringLiteral("z600"), QStringLiteral("^XA^FD600 <<peca>>^XZ")}});
    }

    // The workstation's resolution (none: no row). Rows of the station's usual name and of
    // another company must not count.
    void setResolution(std::optional<QVariant> resolution) {
        owner().exec(QStringLiteral("DELETE FROM ZELTA_PCP.PARAMETRO_BALANCA"));
        const QString insert = QStringLiteral(
            "INSERT INTO ZELTA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, ESTACAO, "
            "CODIGO_EMPRESA, RESOLUCAO_IMPRESSORA_ZEBRA) VALUES (:id, :estacao, :empresa, :res)");
        const auto row = [&](int id, const QString& estacao, int empresa, const QVariant& res) {
            owner().exec(insert, {{QStringLiteral("id"), id},
                                  {QStringLiteral("estacao"), estacao},
                                  {QStringLiteral("empresa"), empresa},
                                  {QStringLiteral("res"), res}});
        };
        row(1, NomeEstacaoTrabalho(), 1, 3);
        row(2, kStation, 2, 2);
        if (resolution)
            row(3, kStation, 1, *resolution);
    }

    QString printerUrl() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(printer_.port()); }
    db::Database& owner() { return plant().owner(); }

    bool usageDateSet(int id) {
        return !db::scalar(owner(),
                           QStringLiteral("SELECT DATA_UTILIZACAO FROM ZELTA_VEN.LAYOUT_EXP "
                                          "WHERE ID_LAYOUT_EXP = :id"),
                           {{QStringLiteral("id"), id}})
                    .isNull();
    }

    // The labels the printer got from a print, closed by an end marker so that "nothing" can
    // be told from "not yet".
    std::vector<QByteArray> jobsUntilMarker() {
        labels::EnviarParaImpressora(channels_, QStringLiteral("FIM"), QStringLiteral("LPT1"),
                                     false);
        return printer_.jobsUntilMarker(consumed_);
    }

    std::size_t consumed_ = 0;
    labels::ParametrosConsulta params_{{QStringLiteral("CRACHA"), QStringLiteral("0001")},
                                       {QStringLiteral("EMPRESA"), 1}};
    TcpSink printer_;
    ScopedEnv client_{"ClientName", kStation};
    ScopedEnv lpt1_{"ZELTA_IMPRESSORA_LPT1", printerUrl()};
    labels::PrinterChannels channels_{nullptr, QStringLiteral("/nonexistent/zelta.ini")};
};

TEST_P(EtiquetaZPLTest, ResolutionOfTheWorkstationChoosesTheTemplate) {
    struct Case {
        const char* what;
        std::optional<QVariant> resolution;
        QByteArray firstLabel;
    };
    const Case cases[] = {
        {"no row for the workstation", std::nullopt, "^XA^FD203 1 TRASEIRO^XZ\r\n"},
        {"203 dpi", QVariant(1), "^XA^FD203 1 TRASEIRO^XZ\r\n"},
        {"300 dpi", QVariant(2), "^XA^FD300 TRASEIRO^XZ\r\n"},
        // The lower-case placeholder of this template is never found.
        {"600 dpi", QVariant(3), "^XA^FD600 <<peca>>^XZ\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        setResolution(k.resolution);
        EXPECT_TRUE(labels::ImprimirEtiquetaZPL(c(), channels_, nullptr, params_,
                                                QStringLiteral("LPT1"), QString(), 12));
        const std::vector<QByteArray> jobs = jobsUntilMarker();
        ASSERT_EQ(jobs.size(), 3u);
        EXPECT_EQ(jobs[0], k.firstLabel);
    }
}

TEST_P(EtiquetaZPLTest, EveryRowIsItsOwnJobAndMarksTheLayoutUsed) {
    setResolution(QVariant(1));
    RecordingProgress gauge;
    // Parameter names of the caller's query in another case still bind.
    const labels::ParametrosConsulta lowerCase{{QStringLiteral("cracha"), QStringLiteral("0001")},
                                               {QStringLiteral("Empresa"), 1}};
    EXPECT_TRUE(labels::ImprimirEtiquetaZPL(c(), channels_, &gauge, lowerCase,
                                            QStringLiteral("LPT1"), QString(), 12));
    EXPECT_EQ(jobsUntilMarker(), (std::vector<QByteArray>{"^XA^FD203 1 TRASEIRO^XZ\r\n",
                                                          "^XA^FD203 2 PONTA DE AGULHA^XZ\r\n",
                                                          "^XA^FD203 3 DIANTEIRO^XZ\r\n"}));
    EXPECT_EQ(gauge.events, (QStringList{"start 1", "advance", "advance", "advance", "hide"}));
    EXPECT_TRUE(usageDateSet(12));

    // The caller's statement replaces the layout's own.
    const QString wrapped = QStringLiteral("SELECT T.* FROM (") + kLabelQuery +
                            QStringLiteral(" ) T WHERE ORIGEM IN (1,3)");
    labels::ImprimirEtiquetaZPL(c(), channels_, nullptr, params_, QStringLiteral("LPT1"), wrapped,
                                12);
    EXPECT_EQ(jobsUntilMarker(), (std::vector<QByteArray>{"^XA^FD203 1 TRASEIRO^XZ\r\n",
                                                          "^XA^FD203 3 DIANTEIRO^XZ\r\n"}));
}

TEST_P(EtiquetaZPLTest, RefusalsNameTheLayoutAndTheUsageDateFollowsPrinting) {
    const auto layoutSet = [this](const char* assignment) {
        return [this, assignment] {
            owner().exec(QStringLiteral("UPDATE ZELTA_VEN.LAYOUT_EXP SET ") +
                         QString::fromUtf8(assignment));
        };
    };
    struct Case {
        const char* what;
        double layout;
        QVariant resolution;
        std::function<void()> arrange;
        labels::ParametrosConsulta params;
        QString port;
        QString message;
        bool usageDate;
    };
    const Case cases[] = {
        {"layout missing", 99, 1, [] {}, params_, QStringLiteral("LPT1"),
         QStringLiteral("Layout Etiqueta (99) não localizado. Por favor verifique."), false},
        {"not a template layout", 13, 1, [] {}, params_, QStringLiteral("LPT1"),
         QStringLiteral("Layout Etiqueta (13) não localizado. Por favor verifique."), false},
        {"blank statement", 12.0, 1, layoutSet("SQL = '  '"), params_, QStringLiteral("LPT1"),
         QStringLiteral(
             "O campo Comando SQL do Layout Etiqueta (12) está vazio. Por favor verifique."),
         false},
        {"blank 203 dpi template", 12.0, 1, layoutSet("LAYOUT_ETIQUETA = ' '"), params_,
         QStringLiteral("LPT1"),
         QStringLiteral("O campo Código ZPL 203 dpi do Layout Etiqueta (12) está vazio. Por favor "
                        "verifique."),
         false},
        {"blank 300 dpi template", 12.0, 2, layoutSet("LAYOUT_ETIQUETA_300DPI = ''"), params_,
         QStringLiteral("LPT1"),
         QStringLiteral("O campo Código ZPL 300 dpi do Layout Etiqueta (12) está vazio. Por favor "
                        "verifique."),
         false},
        {"missing 600 dpi template", 12.0, 3, layoutSet("LAYOUT_ETIQUETA_600DPI = NULL"), params_,
         QStringLiteral("LPT1"),
         QStringLiteral("O campo Código ZPL 600 dpi do Layout Etiqueta (12) está vazio. Por favor "
                        "verifique."),
         false},
        {"parameter the caller does not have",
         12.0,
         1,
         [] {},
         {{QStringLiteral("CRACHA"), QStringLiteral("0001")}},
         QStringLiteral("LPT1"),
         QStringLiteral("Parâmetro (EMPRESA) informado no SQL do Layout de Etiqueta (12) não "
                        "previsto na Rotina de Impressão"),
         true},
        // A resolution that selects no template would send nothing and count as printed.
        {"null resolution", 12.0, QVariant(QMetaType(QMetaType::Int)), [] {}, params_,
         QStringLiteral("LPT1"),
         QStringLiteral("A resolução da impressora Zebra desta estação (não informada) não é 1 "
                        "(203 dpi), 2 (300 dpi) nem 3 (600 dpi): a etiqueta do Layout Etiqueta "
                        "(12) não foi impressa. Por favor verifique os parâmetros da balança."),
         false},
        {"unknown resolution", 12.0, 7, [] {}, params_, QStringLiteral("LPT1"),
         QStringLiteral("A resolução da impressora Zebra desta estação (\"7\") não é 1 (203 dpi), "
                        "2 (300 dpi) nem 3 (600 dpi): a etiqueta do Layout Etiqueta (12) não foi "
                        "impressa. Por favor verifique os parâmetros da balança."),
         false},
        {"a query with no rows for the carcass",
         12.0,
         1,
         [] {},
         {{QStringLiteral("CRACHA"), QStringLiteral("0001")}, {QStringLiteral("EMPRESA"), 9}},
         QStringLiteral("LPT1"),
         QStringLiteral("Nenhuma etiqueta do Layout Etiqueta (12) foi enviada à porta LPT1: a "
                        "consulta não trouxe dados para imprimir."),
         true},
        {"printer refusing the job", 12.0, 1, [] {}, params_, QStringLiteral("LPT2"),
         QStringLiteral("Problemas ao abrir conexão com a porta LPT2 da impressora !"), true},
    };
    const ScopedEnv lpt2("ZELTA_IMPRESSORA_LPT2",
                         QStringLiteral("tcp://127.0.0.1:%1").arg(closedLocalPort()));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        resetLayout();
        setResolution(k.resolution);
        k.arrange();
        try {
            labels::ImprimirEtiquetaZPL(c(), channels_, nullptr, k.params, k.port, QString(),
                                        k.layout);
            ADD_FAILURE() << "printed";
        } catch (const labels::LabelError& e) {
            EXPECT_EQ(e.message(), k.message);
        }
        EXPECT_EQ(usageDateSet(static_cast<int>(k.layout)), k.usageDate);
        EXPECT_TRUE(jobsUntilMarker().empty());
    }
}

INSTANTIATE_ON_BOTH_BACKENDS(EtiquetaZPLTest);

}  // namespace
