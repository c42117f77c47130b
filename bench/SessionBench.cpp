// Connect plus the three session statements, and each shared routine, on both backends.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <memory>
#include <type_traits>

#include "TestPlant.h"
#include "session/GlobalLibrary.h"
#include "session/SharedRoutines.h"

namespace {

// One plant per backend for the whole run; PostgreSQL only when its cluster is there. They go
// before the application object does: their connections need it.
std::unique_ptr<TestPlant> g_plants[2];

// Builds the backend's plant on first request and hands out the same one afterwards. The array
// keeps ownership, so callers must not delete it.
TestPlant* plantFor(TestBackend backend) {
    auto& p = g_plants[backend == TestBackend::Sqlite ? 0 : 1];
    if (!p) {
        // Both slots are empty only until the first plant exists, so using the second backend does
        // not register the cleanup again.
        if (!g_plants[0] && !g_plants[1])
            qAddPostRoutine([] {
                for (auto& plant : g_plants)
                    plant.reset();
            });
        p = std::make_unique<TestPlant>(backend);
    }
    return p.get();
}

// Call this before plantFor, which would otherwise try to build a PostgreSQL plant with no
// cluster. On true the benchmark is already marked as skipped and the caller must return.
bool skipWithoutPostgres(benchmark::State& state, TestBackend backend) {
    if (backend == TestBackend::Postgres && !TestPlant::postgresUnavailable().isEmpty()) {
        state.SkipWithError("no PostgreSQL cluster (run scripts/bench.sh)");
        return true;
    }
    return false;
}

TestBackend backendOf(const benchmark::State& state) {
    return state.range(0) == 0 ? TestBackend::Sqlite : TestBackend::Postgres;
}

void BM_ConnectAndSessionStatements(benchmark::State& state) {
    const TestBackend backend = backendOf(state);
    if (skipWithoutPostgres(state, backend))
        return;
    // Fetched before the loop, so building the plant is not timed.
    const QString text = plantFor(backend)->connectionText();
    TGlobal_Library data;
    for (auto _ : state) {
        data.connectFromHostText(text);
        // Closing is part of the timed pass and makes the next one connect afresh.
        data.DBXConnection.close();
    }
}

// Connects once outside the timed loop, so the figure is the routine's alone. The routine's
// parameter type decides at compile time whether it gets the whole library object or just its
// connection; a lambda that takes one would not compile if called with the other.
template <typename Routine>
void runRoutine(benchmark::State& state, Routine routine) {
    const TestBackend backend = backendOf(state);
    if (skipWithoutPostgres(state, backend))
        return;
    TGlobal_Library data;
    data.connectFromHostText(plantFor(backend)->connectionText());
    for (auto _ : state) {
        if constexpr (std::is_invocable_v<Routine, TGlobal_Library&>)
            routine(data);
        else
            routine(data.DBXConnection);
    }
}

void BM_UsuarioAtual(benchmark::State& s) {
    runRoutine(s, [](db::Database& c) { benchmark::DoNotOptimize(UsuarioAtual(c)); });
}
void BM_EmpresaAtual(benchmark::State& s) {
    runRoutine(s, [](db::Database& c) { benchmark::DoNotOptimize(EmpresaAtual(c)); });
}
void BM_DataHoraServidor(benchmark::State& s) {
    runRoutine(s, [](db::Database& c) { benchmark::DoNotOptimize(DataHoraServidor(c)); });
}
void BM_ConfiguracaoGlobal(benchmark::State& s) {
    runRoutine(s, [](db::Database& c) {
        benchmark::DoNotOptimize(ConfiguracaoGlobal(c, QStringLiteral("TIPO_SEQUENCIA_ABATE")));
    });
}
void BM_BuscaCampo(benchmark::State& s) {
    runRoutine(s, [](db::Database& c) {
        benchmark::DoNotOptimize(
            BuscaCampo(c, QStringLiteral("ZELTA_PEC.ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("ID_ESPECIE_GADO"), 1, QStringLiteral("ATIVO = 1")));
    });
}
void BM_InsereEExcluiClausulaIn(benchmark::State& s) {
    // Both calls run in one pass, so the time reported covers the pair.
    runRoutine(s, [](db::Database& c) {
        InsereClausulaIn(c, 1, 42);
        benchmark::DoNotOptimize(ExcluiClausulaIn(c, 1));
    });
}
void BM_SetEmpresa(benchmark::State& s) {
    // Taking the library object selects the first branch in runRoutine.
    runRoutine(s, [](TGlobal_Library& data) { data.SetEmpresa(1); });
}

// Registers each benchmark twice: argument 0 runs on SQLite and 1 on PostgreSQL, as backendOf
// reads it, shown as postgres:0 and postgres:1 in the name.
#define BOTH(bm) BENCHMARK(bm)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)
BOTH(BM_ConnectAndSessionStatements);
BOTH(BM_SetEmpresa);
BOTH(BM_UsuarioAtual);
BOTH(BM_EmpresaAtual);
BOTH(BM_DataHoraServidor);
BOTH(BM_ConfiguracaoGlobal);
BOTH(BM_BuscaCampo);
BOTH(BM_InsereEExcluiClausulaIn);

}  // namespace
