#pragma once
// The demo plants the station benchmarks run on: one per backend, history size and size of
// today's slaughter, built once per run, with the data module connected to the one at hand.

#include <benchmark/benchmark.h>
#include <QString>

#include "session/GlobalLibrary.h"

// databasePrefix names the PostgreSQL databases of one benchmark program, and a plant of its own
// for benchmarks that use up its open carcasses; carcassesToday: 0 for the demo's usual day. Null
// (and the benchmark skipped) without a PostgreSQL cluster.
TGlobal_Library* plantFor(benchmark::State& state, const QString& databasePrefix,
                          int carcassesToday = 0);
