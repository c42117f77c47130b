#!/usr/bin/env bash
# Benchmarks on SQLite and on a private PostgreSQL cluster: connect and shared routines
# (median of repeated runs), building a demo plant with 1,000,000 past slaughter records, and
# the final-classification station's start-up and badge lookup at 100,000 and 1,000,000, and
# printing one carcass's labels (ZPL and field layout); bench_station also times 1,200 saves and
# their floor (the same rows written by plain statements);
# bench_outbox what the traceability outbox adds to a save's transaction, and the line's wait
# for the service after each saved half (up, down, silent; outbox off and on); bench_grf the
# graphics upload of 20 files of 50 KB to a network printer on 127.0.0.1; bench_weighing the
# weighing station's badge-to-ready time and its save's floor; bench_plant 1 to 16 station
# processes on one PostgreSQL server at ten times the line's rate.
# Arguments go to every benchmark program (e.g. --benchmark_filter=Connect).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)" --target bench_session bench_history bench_station bench_labels bench_outbox bench_grf bench_weighing bench_plant
pgdir=$(mktemp -d /tmp/classif-pg.XXXXXX)
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
# As a plant's server runs: fsync and synchronous commit on, lock waits over 100 ms logged.
eval "$(CLASSIF_PG_DURABLE=1 bash scripts/pg-cluster.sh start "$pgdir")"
build-bench/bin/bench_session --benchmark_repetitions=9 --benchmark_report_aggregates_only=true "$@"
BENCH_HISTORY_DIR=build-bench/history build-bench/bin/bench_history "$@"
build-bench/bin/bench_station --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
build-bench/bin/bench_labels --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
build-bench/bin/bench_outbox --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
build-bench/bin/bench_grf --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
build-bench/bin/bench_weighing "$@"
build-bench/bin/bench_plant "$@"
