// The labels of one carcass (both halves, three pieces each) as the station prints them after
// a save: the label query, the layout filled from its rows and the result written to a file
// port. The ZPL layout and the field layout of the demo plant, on SQLite and on PostgreSQL,
// with a history of 100,000 past slaughter records. The pause between passes of a field
// layout is there for slow printers and would only measure the clock, so it does nothing
// here; registering the print on the slaughter records belongs to the save, not to printing.
// The port is the demo folder's file, which keeps every job appended; ZELTA_IMPRESSORA_LPT1
// sends the labels elsewhere (a file on tmpfs leaves the disk's writes out of the figure).
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>

#include "TestPlant.h"
#include "labels/ImprimeEtq.h"
#include "labels/PrinterChannels.h"
#include "labels/PrinterPorts.h"
#include "session/GlobalLibrary.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoPlantParts.h"

namespace {

constexpr int kHistoryDays = 500;

struct BenchPlant {
    QTemporaryDir folder;
    QString connectionText;
    QDate today;
    QString settings() const { return QDir(folder.path()).filePath(QStringLiteral("zelta.ini")); }
};

// One plant per backend for the whole run; the data module holds one connection, so it is
// connected to the plant of the benchmark at hand.
std::map<int, std::unique_ptr<BenchPlant>> g_plants;
int g_connected = -1;
std::unique_ptr<TGlobal_Library> g_data;

const BenchPlant* plantFor(benchmark::State& state, bool postgres) {
    if (postgres && !TestPlant::postgresUnavailable().isEmpty()) {
        state.SkipWithError("no PostgreSQL cluster (run scripts/bench.sh)");
        return nullptr;
    }
    if (g_plants.empty()) {
        // Gone before the application object: their connections need it.
        qAddPostRoutine([] {
            g_data.reset();
            g_plants.clear();
        });
        // Both plants with the same passwords, so one settings rule serves them.
        qputenv("ZELTA_ROLE_PASSWORD", "BenchRolePassword-7Q2W9E");
        qputenv("ZELTA_PASSWORD", "senha-do-benchmark-7");
    }
    const int key = postgres ? 1 : 0;
    auto& plant = g_plants[key];
    if (!plant) {
        plant = std::make_unique<BenchPlant>();
        DemoOptions options;
        options.folder = plant->folder.path();
        options.historyDays = kHistoryDays;
        if (postgres) {
            options.postgresServer = QStringLiteral("postgresql:///zelta_labels?host=%1")
                                         .arg(qEnvironmentVariable("ZELTA_TEST_PG_HOST"));
            options.ownerUser = QLatin1Char('"') + qEnvironmentVariable("ZELTA_TEST_PG_SUPERUSER") +
                                QLatin1Char('"');
        }
        plant->today = QDate::currentDate();
        plant->connectionText = createDemoDatabase(options).connectionText;
    }
    if (g_connected != key) {
        qputenv("ZELTA_INI", plant->settings().toLocal8Bit());
        g_data.reset();
        g_data = std::make_unique<TGlobal_Library>();
        g_data->connectFromHostText(plant->connectionText);
        g_connected = key;
    }
    return plant.get();
}

// args: postgres (0/1), layout (the demo's field or ZPL layout number).
void BM_CarcassLabels(benchmark::State& state) {
    const BenchPlant* plant = plantFor(state, state.range(0) == 1);
    if (!plant)
        return;
    const labels::PrinterChannels impressoras(nullptr, plant->settings());
    labels::TImprimeEtqClass engine(g_data->DBXConnection, impressoras);
    engine.setIDLayout(static_cast<int>(state.range(1)));
    engine.setDataAbate(plant->today);
    engine.setQtdeEtiqueta(1);
    engine.setExecLayoutImpressaoDataUtilizacao(true);
    engine.Config()[0].Porta = QStringLiteral("LPT1");
    engine.Config()[0].Pecas = QStringLiteral("1,2,3");
    engine.setPausa([](std::chrono::milliseconds) {});
    // The day's first carcass, classified: its badge key and the slaughter date.
    const QString cracha = QStringLiteral("0001") +
                           plant->today.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("A");
    const QString port = labels::resolvePrinterPort(QStringLiteral("LPT1"), plant->settings()).path;
    // The file keeps every job: start it empty, so the check below reads this run's labels.
    QFile::remove(port);
    for (auto _ : state)
        engine.imprimirEtiquetas(nullptr, cracha, false, 0, {}, station::Band::Both);

    // A layout that printed nothing, or left a placeholder, measured the wrong work.
    QFile printed(port);
    const QByteArray text = printed.open(QIODevice::ReadOnly) ? printed.readAll() : QByteArray();
    if (!text.contains("0001") || text.contains("<<"))
        state.SkipWithError("the carcass's labels did not come out as expected");
}

BENCHMARK(BM_CarcassLabels)
    ->ArgNames({"postgres", "layout"})
    ->ArgsProduct({{0, 1}, {demo::kZplLayout, demo::kFieldLayout}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
