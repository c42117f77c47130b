// The graphics upload as the operator runs it from "Carregar GRF": 20 files of 50 KB each, read
// from the plant database one by one, each sent as its own job to a network label printer on
// 127.0.0.1 (the printer simulator, which reads every connection to its end as a printer does),
// each upload logged and committed on its own. On SQLite and on PostgreSQL.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <memory>

#include "TestPlant.h"
#include "db/Query.h"
#include "labels/GrfQueries.h"
#include "labels/GrfUpload.h"
#include "labels/PrinterChannels.h"
#include "session/GlobalLibrary.h"
#include "session/SharedRoutines.h"
#include "tools/printer-sim/PrinterSimulator.h"

namespace {

constexpr int kFiles = 20;
constexpr int kFileBytes = 50 * 1024;

std::unique_ptr<TestPlant> g_plants[2];

// A plant with one package of kFiles graphics of kFileBytes.
TestPlant* plantFor(TestBackend backend) {
    auto& p = g_plants[backend == TestBackend::Sqlite ? 0 : 1];
    if (!p) {
        if (!g_plants[0] && !g_plants[1])
            qAddPostRoutine([] {
                for (auto& plant : g_plants)
                    plant.reset();
            });
        p = std::make_unique<TestPlant>(backend);
        db::Database& owner = p->owner();
        owner.exec(
            QStringLiteral("INSERT INTO ZELTA_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) "
                           "VALUES (1, 'LOGOTIPOS')"));
        for (int i = 1; i <= kFiles; ++i) {
            QByteArray grf =
                QStringLiteral("~DGR:G%1.GRF,%2,64,").arg(i).arg(kFileBytes / 2).toLatin1();
            while (grf.size() < kFileBytes)
                grf += "0123456789ABCDEF";
            grf.truncate(kFileBytes);
            owner.exec(QStringLiteral("INSERT INTO ZELTA_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, "
                                      "ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) VALUES (:id, 1, "
                                      ":nome, :arquivo)"),
                       {{QStringLiteral("id"), i},
                        {QStringLiteral("nome"), QStringLiteral("G%1.GRF").arg(i)},
                        {QStringLiteral("arquivo"), grf}});
        }
    }
    return p.get();
}

class QuietView final : public labels::GrfUploadView {
  public:
    void clearLog() override {}
    void log(const QString&) override {}
    void rowChanged(int) override {}
    void showError(const QString&) override {}
};

void BM_GrfUpload20FilesOf50KbToANetworkPrinter(benchmark::State& state) {
    const TestBackend backend = state.range(0) == 0 ? TestBackend::Sqlite : TestBackend::Postgres;
    if (backend == TestBackend::Postgres && !TestPlant::postgresUnavailable().isEmpty()) {
        state.SkipWithError("no PostgreSQL cluster (run scripts/bench.sh)");
        return;
    }
    TestPlant* plant = plantFor(backend);
    TGlobal_Library data;
    data.connectFromHostText(plant->connectionText());
    db::Database& db = data.DBXConnection;
    ExcluiClausulaIn(db, labels::kChavePacotesGrf);
    InsereClausulaIn(db, labels::kChavePacotesGrf, 1);
    const QList<labels::GrfFile> files = labels::grfFilesOfChosenPackages(db);
    if (files.size() != kFiles) {
        state.SkipWithError("the plant's package does not hold its files");
        return;
    }
    printersim::PrinterSimulator printer;
    const labels::PrinterChannels channels(nullptr, QStringLiteral("/nonexistent/zelta.ini"));
    const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(printer.port());
    QuietView view;
    for (auto _ : state) {
        labels::GrfUpload upload(db, channels, files, porta, QStringLiteral("BENCH"));
        const labels::GrfUpload::Result r = upload.enviar(view);
        if (r.falhas != 0) {
            state.SkipWithError("a file failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kFiles * kFileBytes);
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kFiles),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GrfUpload20FilesOf50KbToANetworkPrinter)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
