#!/usr/bin/env bash
# Every test again in an AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/): memory
# faults, leaks of our own and undefined behaviour fail the test that caused them. The second build
# folder keeps the normal build untouched. Leaks inside Qt's plug-ins and libpq that are not ours
# are listed, one reason each, in scripts/sanitize/lsan.supp.
#   scripts/sanitize.sh [ctest arguments...]   e.g. -R StationSave
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

source scripts/ccache.sh

jobs=${CLASSIF_JOBS:-$(nproc)}
# -O1 -g1: the optimisation and line tables the sanitizers' reports need, and a build that
# compiles and links markedly faster than -O2 -g, which is most of the script's time.
flags="-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer $ccache_flags"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE= -DCLASSIF_BENCH=OFF "${ccache_cmake[@]}" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
start=$SECONDS
cmake --build build-asan -j "$jobs"
echo "sanitize: build took $((SECONDS - start)) s"

pgdir=$(mktemp -d /tmp/classif-pg.XXXXXX)
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
# Cut off by the caller's time limit: the cluster still goes.
trap 'exit 143' TERM
eval "$(bash scripts/pg-cluster.sh start "$pgdir")"
export ZELTA_TEST_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen
supp=$PWD/scripts/sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
start=$SECONDS
status=0
ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE soak "$@" || status=$?
echo "sanitize: tests took $((SECONDS - start)) s"
exit "$status"
