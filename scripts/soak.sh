#!/usr/bin/env bash
# The long runs of the station as a plant runs it, kept out of the normal suite (ctest label
# "soak"): a shift killed 100 times at random moments and restarted each time, on each backend;
# two stations at line rate on the same lots of one PostgreSQL; the PostgreSQL server restarted
# in the middle of a shift. They run one at a time on a cluster of their own, which the last one
# restarts. About 16 minutes on a 2-core machine.
#   scripts/soak.sh [ctest arguments...]          e.g. -R Restarted
#   CLASSIF_SOAK_KILLS=100 CLASSIF_SOAK_HALVES=1000  kills, and halves per station at line rate
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  echo "soak: build/ is not configured; run scripts/test.sh once first" >&2
  exit 1
fi
cmake --build build -j "$(nproc)" --target soak_tests classif-host classificacao

pgdir=$(mktemp -d /tmp/classif-pg.XXXXXX)
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
eval "$(bash scripts/pg-cluster.sh start "$pgdir")"
export ZELTA_TEST_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen
start=$SECONDS
status=0
ctest --test-dir build -L soak --output-on-failure -j 1 "$@" || status=$?
echo "soak: took $(((SECONDS - start) / 60)) min"
exit "$status"
