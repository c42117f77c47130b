// The weighing station on a demo plant with a long history: from a reader packet to the record
// linked to its weighing, committed, its labels written to the printer's file and the station
// ready for the next badge. At 100,000 and at 1,000,000 past slaughter records. No window: a
// recording screen stands in.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "BenchPlant.h"
#include "RecordingView.h"
#include "TestPlant.h"
#include "db/Query.h"
#include "devices/PortNames.h"
#include "session/GlobalLibrary.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/pty/PseudoTerminal.h"
#include "weighing/WeighingStation.h"

namespace {

// CPU time of the whole process (SQLite runs inside it): on a shared machine steadier than the
// wall clock, and a save's own work either way.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Nearest-rank percentile of sorted samples.
double percentile(const std::vector<double>& sorted, double p) {
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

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
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = 1000 * percentile(seconds, 0.5);
    state.counters["p99_ms"] = 1000 * percentile(seconds, 0.99);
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

}  // namespace
