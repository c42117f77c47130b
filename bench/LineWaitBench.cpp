// What the operator waits for the traceability service after each saved half: the station's
// report of a committed classification (a half B save, which sends bands 1 and 2), with the
// service up (the simulator on 127.0.0.1), down (connections refused) and silent (it takes the
// connection and never answers), sending at once (the plant's usual way) or keeping the sends
// in the outbox (what goes into the save's transaction and the commit's wake-up). With the
// outbox the sender is not started: its deliveries run on their own thread, not the operator's.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <memory>

#include "PlantBuilder.h"
#include "TestPlant.h"
#include "db/Database.h"
#include "db/Query.h"
#include "session/GlobalLibrary.h"
#include "station/DirectTraceabilityReport.h"
#include "station/OutboxSender.h"
#include "station/OutboxTraceabilityReport.h"
#include "station/StationContext.h"
#include "station/TraceabilityQueries.h"
#include "tests/trace_http/LocalPorts.h"
#include "tools/trace-sim/TraceServiceSimulator.h"

namespace {

const std::string kClassificacao = "/Ecotrace/EnviaClassificacaoAbate";

enum class Service { Up, Down, Silent };

std::unique_ptr<TestPlant> g_plants[2];

TestPlant* plantFor(TestBackend backend, const tracesim::ApiUser& user) {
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
        db::Query(p->owner())
            .exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET CGC = '%1'")
                      .arg(QString::fromStdString(user.cnpj)));
        b.row(QStringLiteral("ZELTA_MAT.INTEGRACAO_API"),
              {{QStringLiteral("ID_INTEGRACAO_API"), 1},
               {QStringLiteral("NOME"), QStringLiteral("ECOTRACE")},
               {QStringLiteral("USUARIO"), QString::fromStdString(user.email)},
               {QStringLiteral("SENHA"), QString::fromStdString(user.password)},
               {QStringLiteral("URL"), QStringLiteral("http://127.0.0.1:9")}});
        b.row(QStringLiteral("ZELTA_MAT.INTEGRACAO_RECURSO"),
              {{QStringLiteral("ID_INTEGRACAO_RECURSO"), 1},
               {QStringLiteral("ID_INTEGRACAO_API"), 1},
               {QStringLiteral("NOME_RECURSO"), QStringLiteral("EnviaClassificacaoAbate")},
               {QStringLiteral("STORED_PROCEDURE"), QString::fromStdString(kClassificacao)}});
        const int boi = b.species(QStringLiteral("BOI CASTRADO"));
        const int fazenda = b.ruralProperty();
        const int dono = b.supplier();
        const int lote = b.lot({{QStringLiteral("ID_PROPRIEDADE_RURAL"), fazenda},
                                {QStringLiteral("ID_ENTIDADE_PROPRIETARIO"), dono}});
        b.pen(lote, 20);
        b.carcass(1, {{QStringLiteral("ID_LOTE_ABATE"), lote},
                      {QStringLiteral("ID_ESPECIE"), boi},
                      {QStringLiteral("SEXO"), QStringLiteral("M")},
                      {QStringLiteral("CLASSIFICADO"), 1}});
    }
    return p.get();
}

void BM_LineWaitPerHalf(benchmark::State& state) {
    const TestBackend backend = state.range(0) == 0 ? TestBackend::Sqlite : TestBackend::Postgres;
    const auto service = static_cast<Service>(state.range(1));
    const bool outbox = state.range(2) == 1;
    if (backend == TestBackend::Postgres && !TestPlant::postgresUnavailable().isEmpty()) {
        state.SkipWithError("no PostgreSQL cluster (run scripts/bench.sh)");
        return;
    }
    tracesim::SimulatorConfig config;
    tracesim::Answer answer{200, R"({"msg":"Registro recebido","success":true})"};
    if (service == Service::Silent)
        answer.delay = std::chrono::milliseconds(30000);
    config.resources = {{kClassificacao, "POST", tracesim::TokenCheck::AccessToken, answer}};
    TestPlant* plant = plantFor(backend, config.traceabilityUser);
    tracesim::TraceServiceSimulator sim(config);
    const RefusingPort refused;
    const QString url = service == Service::Down
                            ? QStringLiteral("http://127.0.0.1:%1").arg(refused.port())
                            : QString::fromStdString(sim.baseUrl());
    db::Query(plant->owner())
        .exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = '%1'").arg(url));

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
    station::TraceabilityIntegration integration;
    integration.open(db);
    station::OutboxSender sender(db, ctx.estacao);  // not started: deliveries are not the line's
    std::unique_ptr<station::TraceabilityReport> report;
    if (outbox)
        report = std::make_unique<station::OutboxTraceabilityReport>(ctx, integration, sender);
    else
        report = std::make_unique<station::DirectTraceabilityReport>(ctx, integration);
    const station::SavedClassification saved{lote, registro, station::Band::B, false};

    for (auto _ : state) {
        // The save's commit is the save's: only what the report adds to it is timed.
        db::Transaction t(db);
        report->inTransaction(db, saved);
        t.commit();
        report->afterCommit(saved);
    }
    // The figure is worth nothing unless the direct report really talked to the service.
    if (!outbox && service == Service::Up && sim.requests().empty())
        state.SkipWithError("nothing reached the service: the plant lacks what a send needs");
}

}  // namespace

// Arguments: backend (0 SQLite, 1 PostgreSQL), service (0 up, 1 down, 2 silent), outbox (0, 1).
// A silent service holds each direct save for seconds: a few iterations tell the bound.
BENCHMARK(BM_LineWaitPerHalf)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"postgres", "service", "outbox"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineWaitPerHalf)
    ->ArgsProduct({{0, 1}, {2}, {0, 1}})
    ->ArgNames({"postgres", "service", "outbox"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
