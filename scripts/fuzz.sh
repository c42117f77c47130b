#!/usr/bin/env bash
# Fuzzes every parser of outside input with libFuzzer (clang, AddressSanitizer and UBSan) in
# build-fuzz/. Each harness starts from its corpus in fuzz/corpus/<harness>/ and runs RUNS
# inputs (10^6 unless told). A crash leaves its input as build-fuzz/findings/<harness>/crash-*;
# put a minimized copy in the corpus once fixed, so the replay tests keep it fixed.
#   scripts/fuzz.sh [--merge] [--runs N] [--time S] [--jobs N] [harness...]
#     --merge   add the inputs that reached new code to the corpus (minimized; off by default,
#               so a run does not touch the tree unless asked)
#     --time S  also stop each harness after S seconds (a bounded run on a busy machine)
#     --jobs N  harnesses fuzzed side by side (1 by default: the machine is shared)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=1000000
seconds=0
merge=0
jobs=1
harnesses=()
while [ $# -gt 0 ]; do
  case $1 in
    --merge) merge=1 ;;
    --runs) runs=$2; shift ;;
    --time) seconds=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    -*) echo "usage: $0 [--merge] [--runs N] [--time S] [--jobs N] [harness...]" >&2; exit 2 ;;
    *) harnesses+=("$1") ;;
  esac
  shift
done
if [ ${#harnesses[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do harnesses+=("$(basename "$dir")"); done
fi

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is needed (apt-get install clang)" >&2
  exit 1
fi

# Every library the harnesses link is instrumented for coverage and the sanitizers; only the
# harnesses link libFuzzer's main.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCLASSIF_FUZZ=ON -DCLASSIF_LOGIC_ONLY=ON -DBUILD_TESTING=OFF -DCLASSIF_BENCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzzers

# Harnesses that write files (port_ini saves and loads its file at every input) write them in
# memory when the machine has /dev/shm: on disk they ran at half the speed.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
fuzz_one() {
  local name=$1 corpus=fuzz/corpus/$1 out=build-fuzz/findings/$1
  local work=build-fuzz/corpus/$1
  mkdir -p "$out" "$work"
  # New inputs go to a scratch corpus; the tree's corpus is only read.
  if build-fuzz/bin/fuzz_"$name" -runs="$runs" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$out/" "$work" "$corpus" >"$out/log" 2>&1; then
    echo "fuzz: $name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/log" | awk '{print $2}') runs, no findings"
  else
    echo "fuzz: $name: FINDING, see $out/log and $out/crash-*" >&2
    return 1
  fi
  if [ "$merge" = 1 ]; then
    build-fuzz/bin/fuzz_"$name" -merge=1 -max_len=4096 "$corpus" "$work" >>"$out/log" 2>&1
    echo "fuzz: $name: corpus now $(find "$corpus" -type f | wc -l) files"
  fi
}
export -f fuzz_one
export runs seconds merge
if [ "$jobs" = 1 ]; then
  for h in "${harnesses[@]}"; do fuzz_one "$h" || status=1; done
else
  printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}' || status=1
fi
exit $status
