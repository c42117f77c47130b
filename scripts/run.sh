#!/usr/bin/env bash
# The main job: installs what is missing, builds, (re)creates the demo plant database on SQLite
# in ./demo and opens the final-classification station through classif-host, as the suite's
# host would. Without a screen it runs a scripted shift off screen and prints what the operator
# would have seen. Extra arguments go to classif-host (e.g. --station pesagem --modal).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/classif-host --demo-db demo "$@"
fi
exec build/bin/classif-host --demo-db demo --script scripts/demo-shift.txt "$@"
