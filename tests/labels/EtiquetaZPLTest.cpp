// Template labels against a real plant database and a network printer on 127.0.0.1.
#include <gtest/gtest.h>
#include <QStringList>
#include <functional>
#include <optional>

#include "ExpectedOutput.h"
#include "LabelTestSupport.h"
#include "PlantBuilder.h"
#include "RawPrinterPorts.h"
#include "SessionPlantTest.h"
#include "db/Query.h"
#include "labels/EtiquetaZPL.h"
#include "labels/LabelError.h"
#include "labels/LabelProgress.h"
#include "labels/PrinterChannels.h"
#include "labels/PrinterOutput.h"
#include "session/WorkstationName.h"
#include "tools/printer-sim/PrinterSimulator.h"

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
        build = std::make_unique<PlantBuilder>(owner());
        resetLayout();
    }

    void resetLayout() {
        owner().exec(QStringLiteral("DELETE FROM ZELTA_VEN.LAYOUT_EXP"));
        // A template layout and a field layout with the same templates.
        for (const int id : {12, 13})
            build->labelLayout(id, kLabelQuery, {},
                               {{QStringLiteral("DESCRICAO"), QStringLiteral("CARCACA")},
                                {QStringLiteral("NOVO_LAYOUT"), id == 12 ? 1 : 0},
                                {QStringLiteral("LAYOUT_ETIQUETA"),
                                 QStringLiteral("^XA^FD203 <<ORIGEM>> <<PECA>>^XZ")},
                                {QStringLiteral("LAYOUT_ETIQUETA_300DPI"),
                                 QStringLiteral("^XA^FD300 <<PECA>>^XZ")},
                                {QStringLiteral("LAYOUT_ETIQUETA_600DPI"),
                                 QStringLiteral("^XA^FD600 <<peca>>^XZ")}});
    }

    // The workstation's resolution (none: no row). Rows of the station's usual name and of
    // another company must not count.
    void setResolution(std::optional<QVariant> resolution) {
        owner().exec(QStringLiteral("DELETE FROM ZELTA_PCP.PARAMETRO_BALANCA"));
        const auto row = [&](int id, const QString& estacao, int empresa, const QVariant& res) {
            build->workstation(estacao, {{QStringLiteral("ID_PARAMETRO_BALANCA"), id},
                                         {QStringLiteral("CODIGO_EMPRESA"), empresa},
                                         {QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA"), res}});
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

    // Every job the printer got since the last marker, one after the other.
    static QByteArray joined(const std::vector<QByteArray>& jobs) {
        QByteArray all;
        for (const QByteArray& job : jobs)
            all += job;
        return all;
    }

    std::unique_ptr<PlantBuilder> build;
    std::size_t consumed_ = 0;
    labels::ParametrosConsulta params_{{QStringLiteral("CRACHA"), QStringLiteral("0001")},
                                       {QStringLiteral("EMPRESA"), 1}};
    printersim::PrinterSimulator printer_;
    ScopedEnv client_{"ClientName", kStation};
    ScopedEnv lpt1_{"ZELTA_IMPRESSORA_LPT1", printerUrl()};
    labels::PrinterChannels channels_{nullptr, QStringLiteral("/nonexistent/zelta.ini")};
};

TEST_P(EtiquetaZPLTest, ResolutionOfTheWorkstationChoosesTheTemplate) {
    struct Case {
        const char* what;
        std::optional<QVariant> resolution;
        const char* printed;  // in labels/expected/
    };
    const Case cases[] = {
        {"no row for the workstation", std::nullopt, "three-pieces-203dpi.zpl"},
        {"203 dpi", QVariant(1), "three-pieces-203dpi.zpl"},
        {"300 dpi", QVariant(2), "three-pieces-300dpi.zpl"},
        // The lower-case placeholder of this template is never found.
        {"600 dpi", QVariant(3), "three-pieces-600dpi.zpl"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        setResolution(k.resolution);
        EXPECT_TRUE(labels::ImprimirEtiquetaZPL(c(), channels_, nullptr, params_,
                                                QStringLiteral("LPT1"), QString(), 12));
        const std::vector<QByteArray> jobs = jobsUntilMarker();
        ASSERT_EQ(jobs.size(), 3u);
        EXPECT_TRUE(matchesExpectedFile(
            joined(jobs), QStringLiteral("labels/expected/") + QLatin1String(k.printed)));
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
    std::vector<QByteArray> jobs = jobsUntilMarker();
    EXPECT_EQ(jobs.size(), 3u);
    EXPECT_TRUE(matchesExpectedFile(joined(jobs),
                                    QStringLiteral("labels/expected/three-pieces-203dpi.zpl")));
    EXPECT_EQ(gauge.events, (QStringList{"start 1", "advance", "advance", "advance", "hide"}));
    EXPECT_TRUE(usageDateSet(12));

    // The caller's statement replaces the layout's own.
    const QString wrapped = QStringLiteral("SELECT T.* FROM (") + kLabelQuery +
                            QStringLiteral(" ) T WHERE ORIGEM IN (1,3)");
    labels::ImprimirEtiquetaZPL(c(), channels_, nullptr, params_, QStringLiteral("LPT1"), wrapped,
                                12);
    jobs = jobsUntilMarker();
    EXPECT_EQ(jobs.size(), 2u);
    EXPECT_TRUE(matchesExpectedFile(
        joined(jobs), QStringLiteral("labels/expected/hindquarter-forequarter-203dpi.zpl")));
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
