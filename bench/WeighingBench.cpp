// The weighing station on a demo plant with a long history: from a reader packet to the record
// linked to its weighing, committed, its labels written to the printer's file and the station
// ready for the next badge. At 100,000 and at 1,000,000 past slaughter records. No window: a
// recording screen stands in.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <tuple>
#include <vector>

#include "BenchPlant.h"
#include "RecordingView.h"
#include "SaveFigures.h"
#include "TestPlant.h"
#include "db/Query.h"
#include "devices/PortNames.h"
#include "session/GlobalLibrary.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/pty/PseudoTerminal.h"
#include "weighing/WeighingStation.h"

namespace {

// A large day: the demo weighs the first 60% of it and has classified (and printed) the first
// 30%, so 2,000 carcasses leave 600 open carcasses with a weighing of their lot each.
constexpr int kSaveDayCarcasses = 2000;
constexpr int kSaves = 600;

struct NoQuestions final : WeighingScreenParts {
    bool askYesNo(const QString& text) override {
        asked << text;
        return false;
    }
    void showClassified(const QList<weighing::WeighedCarcass>& rows) override {
        shown = static_cast<int>(rows.size());
    }
    QStringList asked;
    int shown = 0;
};

// The line in automatic mode: each badge of the day in slaughter order after the last one
// printed, saved and printed as soon as it is read.
void BM_WeighingBadgeToReady(benchmark::State& state) {
    // The paced run reads the same badges again: a plant of its own.
    TGlobal_Library* data = plantFor(state,
                                     state.range(2) == 0 ? QStringLiteral("zelta_weighing")
                                                         : QStringLiteral("zelta_weighing_paced"),
                                     kSaveDayCarcasses);
    if (!data)
        return;
    db::Database& c = data->DBXConnection;
    QTemporaryDir printer;
    const QString labels = printer.filePath(QStringLiteral("lpt1.txt"));
    qputenv("ZELTA_IMPRESSORA_LPT1", labels.toLocal8Bit());
    RecordingView view;
    NoQuestions questions;
    WeighingStation station(c, view, questions);
    station.create();
    station.startUp();
    if (!view.messages.empty()) {
        state.SkipWithError(view.lastMessage().toStdString().c_str());
        return;
    }
    // The label engine waits 200 ms between a label's passes, as printers are paced on the
    // line; without that wait the figure is the station's own work.
    if (state.range(2) == 0 && station.labels())
        station.labels()->setPausa([](std::chrono::milliseconds) {});
    const int first = kSaveDayCarcasses * 3 / 10 + 1;
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    quint64 statements = 0;
    double cpu = 0;
    int sequence = first;
    qint64 printed = 0;
    for (auto _ : state) {
        const QString badge = QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));
        view.focusedControl = StationControl::BadgeField;
        const quint64 before = c.statementCount();
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        station.serialPacket(badge);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        cpu += processCpuSeconds() - cpuBefore;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
        statements += c.statementCount() - before;
        if (!view.messages.empty() || !questions.asked.isEmpty()) {
            QStringList shown = questions.asked;
            for (const ShownMessage& m : view.messages)
                shown << m.text;
            state.SkipWithError((badge + QStringLiteral(": ") + shown.join(QStringLiteral(" / ")))
                                    .toStdString()
                                    .c_str());
            break;
        }
        const qint64 size = QFileInfo(labels).size();
        if (station.carcass().cracha != badge + QStringLiteral("/%1").arg(sequence) ||
            size <= printed) {
            state.SkipWithError(
                (badge + QStringLiteral(": not saved and printed")).toStdString().c_str());
            break;
        }
        printed = size;
        ++sequence;
    }
    station.close();
    if (seconds.empty())
        return;
    // The unpaced run's figures are the ones its floor is set against.
    reportSave(state, seconds, state.range(2) == 0);
    state.counters["cpu_ms"] = 1000 * cpu / static_cast<double>(seconds.size());
    state.counters["statements"] =
        static_cast<double>(statements) / static_cast<double>(seconds.size());
    state.counters["saves"] = static_cast<double>(seconds.size());
}

// One run of all the saves: a repetition would find the day's carcasses already classified.
BENCHMARK(BM_WeighingBadgeToReady)
    ->ArgNames({"postgres", "days", "pacing"})
    ->ArgsProduct({{0, 1}, {500, 5000}, {0, 1}})
    ->Iterations(kSaves)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What the saved rows cost the database alone: the record row one save writes (its weighing,
// classification and printed mark), by one plain bound statement in one transaction, on the same
// plant and the records the unpaced run just saved. The badge lookup, the weighing's choice and
// claim, the labels and the list are what lies between this and the save.
void BM_WeighingSaveFloor(benchmark::State& state) {
    TGlobal_Library* data = plantFor(state, QStringLiteral("zelta_weighing"), kSaveDayCarcasses);
    if (!data)
        return;
    db::Database& c = data->DBXConnection;
    struct Row {
        QVariant id, especie, tipificacao, qualidade, tipificacaoCarcaca, endereco, pesagem;
    };
    std::vector<Row> rows;
    {
        db::Query q(c);
        q.prepare(QStringLiteral(
            "SELECT ID_REGISTRO_ABATE, ID_ESPECIE, ID_TIPIFICACAO, ID_QUALIDADE, "
            "ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO, ID_CARCACA_PESAGEM "
            "FROM ZELTA_PEC.REGISTRO_ABATE "
            "WHERE DATA_ABATE = (SELECT MAX(DATA_ABATE) FROM ZELTA_PEC.REGISTRO_ABATE) "
            "AND SEQUENCIA_ABATE >= :primeira AND CLASSIFICADO = 1 "
            "AND ID_CARCACA_PESAGEM IS NOT NULL ORDER BY SEQUENCIA_ABATE"));
        q.bind(QStringLiteral("primeira"), kSaveDayCarcasses * 3 / 10 + 1);
        q.exec();
        while (q.next())
            rows.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5),
                            q.value(6)});
    }
    if (rows.size() < static_cast<size_t>(state.max_iterations)) {
        state.SkipWithError(
            "run BM_WeighingBadgeToReady first: the floor writes the rows it saved");
        return;
    }
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    size_t next = 0;
    for (auto _ : state) {
        const Row& r = rows[next++];
        const auto start = std::chrono::steady_clock::now();
        {
            db::Transaction t(c);
            c.exec(QStringLiteral(
                       "UPDATE ZELTA_PEC.REGISTRO_ABATE SET ID_ESPECIE = :especie, "
                       "ID_TIPIFICACAO = :tipificacao, ID_QUALIDADE = :qualidade, "
                       "ID_TIPIFICACAO_CARCACA = :tc, ID_ENDERECO_ALMOXARIFADO = :endereco, "
                       "ID_CARCACA_PESAGEM = :pesagem, CLASSIFICADO = 1, IMPRIMIU = 1, "
                       "ULTIMO_PONTO_ATUALIZADO = 'FIN' WHERE ID_REGISTRO_ABATE = :id"),
                   {{QStringLiteral("especie"), r.especie},
                    {QStringLiteral("tipificacao"), r.tipificacao},
                    {QStringLiteral("qualidade"), r.qualidade},
                    {QStringLiteral("tc"), r.tipificacaoCarcaca},
                    {QStringLiteral("endereco"), r.endereco},
                    {QStringLiteral("pesagem"), r.pesagem},
                    {QStringLiteral("id"), r.id}});
            t.commit();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
    }
    reportFloor(state, seconds);
}

BENCHMARK(BM_WeighingSaveFloor)
    ->ArgNames({"postgres", "days"})
    ->ArgsProduct({{0, 1}, {500, 5000}})
    ->Iterations(kSaves)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
