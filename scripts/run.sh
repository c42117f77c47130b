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

# The traceability service the demo station reports each save to: trace-sim on the port the
# demo's INTEGRACAO_API row names, with the demo's credentials and operations. It prints one
# line per request (passwords and tokens masked) into demo/trace-sim.log, and stops with the
# station.
mkdir -p demo
build/bin/trace-sim --port 18080 --config tools/demo/trace-sim-demo.json >demo/trace-sim.log 2>&1 &
trace_sim=$!
trap 'kill "$trace_sim" 2>/dev/null || true' EXIT
echo "Serviço de rastreabilidade (trace-sim) em http://127.0.0.1:18080; pedidos em demo/trace-sim.log"

status=0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  build/bin/classif-host --demo-db demo "$@" || status=$?
else
  build/bin/classif-host --demo-db demo --script scripts/demo-shift.txt "$@" || status=$?
fi
exit "$status"
