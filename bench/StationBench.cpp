// The final-classification station on a demo plant with a long history: its start-up (create
// and show, every start-up query, the reader on a pseudo-terminal) and one badge lookup from
// a reader packet to the record in edit. Both at 100,000 and at 1,000,000 past slaughter
// records, so growth with the history shows. No window: a recording screen stands in.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "RecordingView.h"
#include "TestPlant.h"
#include "devices/PortNames.h"
#include "devices/PseudoTerminal.h"
#include "host/session/GlobalLibrary.h"
#include "station/logic/FinalClassificationStation.h"
#include "tools/demo/DemoDatabase.h"

namespace {

struct BenchPlant {
    QTemporaryDir folder;
    QString connectionText;
};

// One plant per backend and history size for the whole run. The data module holds one
// connection, so it is connected to the plant of the benchmark at hand.
std::map<std::pair<int, int>, std::unique_ptr<BenchPlant>> g_plants;
std::pair<int, int> g_connected{-1, -1};
std::unique_ptr<TGlobal_Library> g_data;
std::unique_ptr<devices::PseudoTerminal> g_reader;

TGlobal_Library* plantFor(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    const int days = static_cast<int>(state.range(1));
    if (postgres && !TestPlant::postgresUnavailable().isEmpty()) {
        state.SkipWithError("no PostgreSQL cluster (run scripts/bench.sh)");
        return nullptr;
    }
    if (!g_reader) {
        // Removed before the application object goes; the station opens the workstation's
        // reader, which gets a line of its own.
        qAddPostRoutine([] {
            g_data.reset();
            g_plants.clear();
            g_reader.reset();
        });
        g_reader = std::make_unique<devices::PseudoTerminal>();
        qputenv(portOverrideVariable(QStringLiteral("COM1")).toLocal8Bit(),
                g_reader->slavePath().toLocal8Bit());
        // Every plant of the run with the same passwords: the PostgreSQL ones share the
        // cluster's logins, and one settings file serves them all.
        qputenv("ZELTA_ROLE_PASSWORD", "BenchRolePassword-7Q2W9E");
        qputenv("ZELTA_PASSWORD", "senha-do-benchmark-7");
    }
    const std::pair<int, int> key{postgres ? 1 : 0, days};
    auto& plant = g_plants[key];
    if (!plant) {
        plant = std::make_unique<BenchPlant>();
        DemoOptions options;
        options.folder = plant->folder.path();
        options.historyDays = days;
        if (postgres) {
            options.postgresServer = QStringLiteral("postgresql:///zelta_station_%1?host=%2")
                                         .arg(days)
                                         .arg(qEnvironmentVariable("ZELTA_TEST_PG_HOST"));
            options.ownerUser = QLatin1Char('"') + qEnvironmentVariable("ZELTA_TEST_PG_SUPERUSER") +
                                QLatin1Char('"');
        }
        plant->connectionText = createDemoDatabase(options).connectionText;
    }
    if (g_connected != key) {
        qputenv("ZELTA_INI",
                QDir(plant->folder.path()).filePath(QStringLiteral("zelta.ini")).toLocal8Bit());
        g_data.reset();
        g_data = std::make_unique<TGlobal_Library>();
        g_data->connectFromHostText(plant->connectionText);
        g_connected = key;
    }
    return g_data.get();
}

void BM_StationStartUp(benchmark::State& state) {
    TGlobal_Library* data = plantFor(state);
    if (!data)
        return;
    for (auto _ : state) {
        RecordingView view;
        FinalClassificationStation station(data->DBXConnection, view);
        station.create();
        station.startUp();
        if (!view.messages.empty())
            state.SkipWithError(view.lastMessage().toStdString().c_str());
        station.close();
    }
}

void BM_BadgeLookup(benchmark::State& state) {
    TGlobal_Library* data = plantFor(state);
    if (!data)
        return;
    RecordingView view;
    FinalClassificationStation station(data->DBXConnection, view);
    station.create();
    station.startUp();
    station.saveEntry = [] {};
    const QString packet = QStringLiteral("0150") +
                           station.dataAbate.toString(QStringLiteral("ddMMyyyy")) +
                           QStringLiteral("A");
    for (auto _ : state) {
        view.focusedControl = StationControl::BadgeField;
        station.serialPacket(packet);
        if (!station.registroCarregado()) {
            state.SkipWithError("badge 0150 not found");
            break;
        }
    }
    station.close();
}

BENCHMARK(BM_StationStartUp)
    ->ArgNames({"postgres", "days"})
    ->ArgsProduct({{0, 1}, {500, 5000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BadgeLookup)
    ->ArgNames({"postgres", "days"})
    ->ArgsProduct({{0, 1}, {500, 5000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
