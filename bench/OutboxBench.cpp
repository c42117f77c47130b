// What keeping the traceability sends in the outbox adds to a save: a save-like transaction
// (one write of the record, then the commit) with and without the outbox's entries, on both
// backends. A whole-carcass save at a final-inspection terminal in mode 2 is the heaviest case:
// four entries (two classifications, two rescue weights). The entries are never delivered
// here, so the table grows through the run, as it does while the service is down.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <memory>

#include "PlantBuilder.h"
#include "TestPlant.h"
#include "db/Database.h"
#include "db/Query.h"
#include "session/GlobalLibrary.h"
#include "station/OutboxSender.h"
#include "station/OutboxTraceabilityReport.h"
#include "station/StationContext.h"
#include "station/TraceabilityQueries.h"

namespace {

// One plant per backend for the whole run; they go before the application object does.
std::unique_ptr<TestPlant> g_plants[2];

TestPlant* plantFor(TestBackend backend) {
    auto& p = g_plants[backend == TestBackend::Sqlite ? 0 : 1];
    if (!p) {
        if (!g_plants[0] && !g_plants[1])
            qAddPostRoutine([] {
                for (auto& plant : g_plants)
                    plant.reset();
            });
        p = std::make_unique<TestPlant>(backend);
        PlantBuilder b(p->owner());
        b.company();
        b.row(QStringLiteral("ZELTA_MAT.INTEGRACAO_API"),
              {{QStringLiteral("ID_INTEGRACAO_API"), 1},
               {QStringLiteral("NOME"), QStringLiteral("ECOTRACE")},
               {QStringLiteral("URL"), QStringLiteral("http://127.0.0.1:9")}});
        const int lote = b.lot();
        b.carcass(1,
                  {{QStringLiteral("ID_LOTE_ABATE"), lote}, {QStringLiteral("CLASSIFICADO"), 1}});
    }
    return p.get();
}

void BM_SaveTransaction(benchmark::State& state) {
    const TestBackend backend = state.range(0) == 0 ? TestBackend::Sqlite : TestBackend::Postgres;
    const bool outbox = state.range(1) == 1;
    if (backend == TestBackend::Postgres && !TestPlant::postgresUnavailable().isEmpty()) {
        state.SkipWithError("no PostgreSQL cluster (run scripts/bench.sh)");
        return;
    }
    TestPlant* plant = plantFor(backend);
    TGlobal_Library data;
    data.connectFromHostText(plant->connectionText());
    db::Database& db = data.DBXConnection;
    const QVariant registro = db::scalar(
        db, QStringLiteral("SELECT MIN(ID_REGISTRO_ABATE) FROM ZELTA_PEC.REGISTRO_ABATE"));
    const QVariant lote =
        db::scalar(db, QStringLiteral("SELECT MIN(ID_LOTE_ABATE) FROM ZELTA_PEC.REGISTRO_ABATE"));

    StationContext ctx(db);
    ctx.empresa = PlantBuilder::kCompany;
    ctx.estacao = QStringLiteral("BENCH-01");
    ctx.parametros.modoClassificacaoFinal = 2;
    station::TraceabilityIntegration integration;
    integration.open(db);                           // as the station does when it is shown
    station::OutboxSender sender(db, ctx.estacao);  // not started: the entries stay
    station::OutboxTraceabilityReport report(ctx, integration, sender);
    const station::SavedClassification saved{lote, registro, station::Band::Both, true};

    // A write that changes the row every time, so each commit has something to store.
    const QString write = QStringLiteral(
        "UPDATE ZELTA_PEC.REGISTRO_ABATE SET ULTIMA_BANDA_CLASSIFICADA = CASE "
        "ULTIMA_BANDA_CLASSIFICADA WHEN 'AB' THEN 'A' ELSE 'AB' END WHERE ID_REGISTRO_ABATE = :r");
    for (auto _ : state) {
        db::Transaction t(db);
        db::Query q(db);
        q.prepare(write);
        q.bind(QStringLiteral("r"), registro);
        q.exec();
        if (q.rowsAffected() != 1) {
            state.SkipWithError("the record to save is missing");
            return;
        }
        if (outbox)
            report.inTransaction(db, saved);
        t.commit();
    }
}

}  // namespace

// Arguments: backend (0 SQLite, 1 PostgreSQL), outbox (0 off, 1 on).
BENCHMARK(BM_SaveTransaction)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"postgres", "outbox"})
    ->Unit(benchmark::kMicrosecond);
