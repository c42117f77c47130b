/*
 * Turns a benchmark's timings, in seconds, into counters in milliseconds. A kept save leaves its
 * two figures in a map under its argument pair, and a floor that finds the same pair there divides
 * them by its own. Without such an entry it reports no ratios, so the save has to run first.
 */
#include "SaveFigures.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <utility>

namespace {

struct SaveFigure {
    double median = 0, p99 = 0;
};
std::map<std::pair<int64_t, int64_t>, SaveFigure> g_saves;

}  // namespace

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double percentile(const std::vector<double>& sorted, double p) {
    // Ranks count from 1: of 10 samples, 0.5 gives rank 5, index 4, and 0.99 gives ceil(9.9) = 10,
    // the last. The vector must not be empty.
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

void reportSave(benchmark::State& state, std::vector<double>& seconds, bool keep) {
    std::sort(seconds.begin(), seconds.end());
    const SaveFigure figure{percentile(seconds, 0.5), percentile(seconds, 0.99)};
    if (keep)
        g_saves[{state.range(0), state.range(1)}] = figure;
    state.counters["median_ms"] = 1000 * figure.median;
    state.counters["p99_ms"] = 1000 * figure.p99;
}

void reportFloor(benchmark::State& state, std::vector<double>& seconds) {
    std::sort(seconds.begin(), seconds.end());
    const double median = percentile(seconds, 0.5);
    const double p99 = percentile(seconds, 0.99);
    state.counters["median_ms"] = 1000 * median;
    state.counters["p99_ms"] = 1000 * p99;
    const auto save = g_saves.find({state.range(0), state.range(1)});
    if (save != g_saves.end()) {
        state.counters["save_over_floor"] = save->second.median / median;
        state.counters["save_over_floor_p99"] = save->second.p99 / p99;
    }
}
