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

# With CLASSIF_SANITIZE=1, the same tests again under AddressSanitizer + UBSan, in build-asan/
# with a cluster of its own; a failure there fails the run. Off by default until a fresh-clone
# run has shown that both suites fit CI's 90 minutes together. From an empty
# build folder it needs about 45 minutes on a 2-core machine (its build about 30, its tests about
# 15); when the normal part already ate so much of CI's 90 minutes that it would not finish, it
# is left out, and the log says so, rather than the whole run being cut off at the limit.
budget=${CLASSIF_CI_MINUTES:-90}
needs=${CLASSIF_SANITIZE_MINUTES:-45}
if [ "${CLASSIF_SANITIZE:-0}" != 1 ]; then
  echo "test: sanitizer suite left out (CLASSIF_SANITIZE=1 runs it)"
elif [ $((SECONDS / 60 + needs)) -le "$budget" ]; then
  bash scripts/pg-cluster.sh stop "$pgdir"
  bash scripts/sanitize.sh
  echo "test: everything took $((SECONDS / 60)) min"
else
  echo "test: SANITIZER SUITE LEFT OUT: $((SECONDS / 60)) min gone, it needs about $needs of the $budget" >&2
fi
