#pragma once
// What the save benchmarks and their floors report alike: the process's CPU time, percentiles,
// and each save's median and 99th percentile, kept for the floor that runs after it in the same
// program on the same backend and history (the benchmark's first two arguments).

#include <benchmark/benchmark.h>
#include <vector>

// CPU time of the whole process (SQLite runs inside it): on a shared machine steadier than the
// wall clock, and a save's own work either way.
double processCpuSeconds();
// Nearest-rank percentile of sorted samples.
double percentile(const std::vector<double>& sorted, double p);
// Sorts the save's samples and sets median_ms and p99_ms; kept for the floor when `keep`.
void reportSave(benchmark::State& state, std::vector<double>& seconds, bool keep = true);
// Sorts the floor's samples and sets median_ms, p99_ms and, after a kept save, save_over_floor
// and save_over_floor_p99.
void reportFloor(benchmark::State& state, std::vector<double>& seconds);
