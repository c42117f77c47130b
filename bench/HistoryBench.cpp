// A demo plant with a long history: 5000 past days of 200 carcasses (1,000,000 slaughter
// records) plus today, built on each backend. Reports how long building takes; the database is
// left in place (BENCH_HISTORY_DIR, default ./bench-history) for measuring the stations'
// queries against a large history.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>

#include "TestPlant.h"
#include "tools/demo/DemoDatabase.h"

namespace {

void BM_BuildHistory(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    if (postgres && !TestPlant::postgresUnavailable().isEmpty()) {
        state.SkipWithError("no PostgreSQL cluster (run scripts/bench.sh)");
        return;
    }
    const QString root = qEnvironmentVariable("BENCH_HISTORY_DIR", QStringLiteral("bench-history"));
    DemoOptions options;
    options.folder =
        QDir(root).filePath(postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
    options.historyDays = static_cast<int>(state.range(1));
    options.carcassesPerDay = 200;
    if (postgres) {
        options.postgresServer = QStringLiteral("postgresql:///zelta_history?host=%1")
                                     .arg(qEnvironmentVariable("ZELTA_TEST_PG_HOST"));
        options.ownerUser =
            QLatin1Char('"') + qEnvironmentVariable("ZELTA_TEST_PG_SUPERUSER") + QLatin1Char('"');
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(createDemoDatabase(options));
    state.counters["records"] = static_cast<double>(options.historyDays) * options.carcassesPerDay;
}

BENCHMARK(BM_BuildHistory)
    ->ArgNames({"postgres", "days"})
    ->Args({0, 5000})
    ->Args({1, 5000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
