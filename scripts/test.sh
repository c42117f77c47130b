#!/usr/bin/env bash
# Every test: installs what is missing, builds (warnings are errors), checks formatting and the
# logic libraries' independence from widgets, starts a private PostgreSQL and runs the tests on
# SQLite and PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLASSIF_WERROR=ON >/dev/null
cmake --build build -j "$jobs"

# The logic libraries must build without Qt Widgets.
cmake -S . -B build-logic -G Ninja -DCLASSIF_LOGIC_ONLY=ON -DBUILD_TESTING=OFF -DCLASSIF_WERROR=ON >/dev/null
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
ctest --test-dir build --output-on-failure -j "$jobs"
