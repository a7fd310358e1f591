#!/usr/bin/env bash
# Builds the fuzzers as CI's fuzzing stage does (clang, ASan + UBSan) and runs each for SECONDS
# from its seed corpus, into a new scratch folder outside the source tree; then reports each
# fuzzer's executions and findings. Exits 1 when a fuzzer found something or failed.
# Usage: scripts/fuzz.sh SECONDS
#   QUIBO_FUZZ_BUILD   the build folder (default ./build-fuzz)
#   QUIBO_FUZZ_JOBS    fuzzers run at once (default: the number of processors)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-}
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS   (SECONDS: a whole number above 0)" >&2
  exit 2
fi
build=${QUIBO_FUZZ_BUILD:-$root/build-fuzz}
jobs=${QUIBO_FUZZ_JOBS:-$(nproc)}
work=$(mktemp -d "${TMPDIR:-/tmp}/quibo-fuzz.XXXXXX")

"$root/scripts/install-deps.sh"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIBO_BUILD_BENCHMARKS=OFF "-DQUIBO_SANITIZE=address;undefined" -DQUIBO_BUILD_FUZZERS=ON \
  >/dev/null
cmake --build "$build" -j "$(nproc)" --target quibo_fuzzers

echo "Fuzzing for $seconds s each, $jobs at once, in $work"
names=()
while read -r fuzzer seeds; do
  name=$(basename "$fuzzer")
  names+=("$name")
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do
    wait -n || true
  done
  (
    status=0
    "$root/fuzz/run-fuzzer.sh" "$fuzzer" "$seeds" "$work/$name" -max_total_time="$seconds" \
      >/dev/null || status=$?
    echo "$status" >"$work/$name.status"
  ) &
done <"$build/fuzz/fuzzers.txt"
wait

failed=0
for name in "${names[@]}"; do
  cat "$work/$name/summary" 2>/dev/null || echo "$name: no summary"
  if [[ $(cat "$work/$name.status" 2>/dev/null || echo 1) -ne 0 ]]; then
    echo "  failed: see $work/$name/log and the inputs beside it"
    failed=1
  fi
done
exit "$failed"
