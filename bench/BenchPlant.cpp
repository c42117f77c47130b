#include "BenchPlant.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <tuple>

#include "TestPlant.h"
#include "devices/PortNames.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/pty/PseudoTerminal.h"

namespace {

struct BenchPlant {
    QTemporaryDir folder;
    QString connectionText;
};

// One plant per database prefix, backend, history size and size of today's slaughter for the
// whole run. The data module holds one connection, so it is connected to the plant of the
// benchmark at hand.
using PlantKey = std::tuple<QString, int, int, int>;
std::map<PlantKey, std::unique_ptr<BenchPlant>> g_plants;
PlantKey g_connected{QString(), -1, -1, -1};
std::unique_ptr<TGlobal_Library> g_data;
std::unique_ptr<devices::PseudoTerminal> g_reader;

}  // namespace

TGlobal_Library* plantFor(benchmark::State& state, const QString& databasePrefix,
                          int carcassesToday) {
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
    const PlantKey key{databasePrefix, postgres ? 1 : 0, days, carcassesToday};
    auto& plant = g_plants[key];
    if (!plant) {
        plant = std::make_unique<BenchPlant>();
        DemoOptions options;
        options.folder = plant->folder.path();
        options.historyDays = days;
        options.carcassesToday = carcassesToday;
        if (postgres) {
            options.postgresServer = QStringLiteral("postgresql:///%1_%2_%3?host=%4")
                                         .arg(databasePrefix)
                                         .arg(days)
                                         .arg(carcassesToday)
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
