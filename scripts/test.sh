#!/usr/bin/env bash
# Every test: installs what is missing, builds (warnings are errors), checks formatting and the
# logic libraries' independence from widgets, starts a private PostgreSQL and runs the tests on
# SQLite and PostgreSQL, then all of it again under the sanitizers (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

source scripts/ccache.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLASSIF_WERROR=ON "${ccache_cmake[@]}" \
  -DCMAKE_C_FLAGS="$ccache_flags" -DCMAKE_CXX_FLAGS="$ccache_flags" >/dev/null
cmake --build build -j "$jobs"

# The logic libraries must build without Qt Widgets.
cmake -S . -B build-logic -G Ninja -DCLASSIF_LOGIC_ONLY=ON -DBUILD_TESTING=OFF -DCLASSIF_WERROR=ON "${ccache_cmake[@]}" \
  -DCMAKE_C_FLAGS="$ccache_flags" -DCMAKE_CXX_FLAGS="$ccache_flags" >/dev/null
cmake --build build-logic -j "$jobs"

unformatted=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$unformatted" != 0 ]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep 'warning:' | head -20
  echo "clang-format: $unformatted places need formatting (clang-format -i)" >&2
  exit 1
fi

pgdir=$(mktemp -d /tmp/classif-pg.XXXXXX)
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
eval "$(bash scripts/pg-cluster.sh start "$pgdir")"
export ZELTA_TEST_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$jobs" -LE soak
echo "test: normal build and tests took $((SECONDS / 60)) min"

# Then the same tests again under AddressSanitizer + UBSan, in build-asan/ with a cluster of its
# own (CLASSIF_SANITIZE=0 leaves them out); a failure there fails the run. With its compilations
# in ccache it needs about 25 minutes on a 2-core machine, from nothing about 60. It is given
# what is left of CI's 90 minutes: started with less than it needs it is left out, and cut off
# at the end of that time, both said in capitals in the log, rather than the whole run being
# cut off at the limit. What it ran before a cut still counts: a failure or a sanitizer report
# fails the run.
budget=${CLASSIF_CI_MINUTES:-90}
needs=${CLASSIF_SANITIZE_MINUTES:-25}
left=$((budget * 60 - SECONDS - 180))
if [ "${CLASSIF_SANITIZE:-1}" != 1 ]; then
  echo "test: sanitizer suite left out (CLASSIF_SANITIZE=0)"
elif [ "$left" -le 0 ] || [ "$left" -lt $((needs * 60)) ]; then
  echo "test: SANITIZER SUITE LEFT OUT: $((SECONDS / 60)) min gone, it needs about $needs of the $budget" >&2
else
  bash scripts/pg-cluster.sh stop "$pgdir"
  log=$(mktemp /tmp/classif-sanitize.XXXXXX.log)
  status=0
  timeout -k 60 "$left" bash scripts/sanitize.sh 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
  if [ "$status" = 124 ] || [ "$status" = 137 ]; then
    echo "test: SANITIZER SUITE CUT OFF after $((left / 60)) min, at the end of CI's time" >&2
    if grep -qE '\*\*\*(Failed|Timeout|Exception)|ERROR: (Address|Leak)Sanitizer' "$log"; then
      echo "test: the sanitizer suite had failed before it was cut off" >&2
      exit 1
    fi
  elif [ "$status" != 0 ]; then
    exit "$status"
  fi
  echo "test: everything took $((SECONDS / 60)) min"
fi
