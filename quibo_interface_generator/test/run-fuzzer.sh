#!/usr/bin/env bash
# Copyright 2026 quibo maintainers
#
# Licensed under the Apache License, Version 2.0 (the "License");
# you may not use this file except in compliance with the License.
# You may obtain a copy of the License at
#
#     http://www.apache.org/licenses/LICENSE-2.0
#
# Unless required by applicable law or agreed to in writing, software
# distributed under the License is distributed on an "AS IS" BASIS,
# WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
# See the License for the specific language governing permissions and
# limitations under the License.

# Runs one fuzzer from a fresh copy of its seeds in a work folder of its own, and reports its
# executions and findings in one line, also kept in WORK/summary. The exit status is the fuzzer's.
# Usage: fuzz/run-fuzzer.sh FUZZER SEEDS WORK [libFuzzer option...]
#   WORK/corpus   the seeds, then every input with which the run reached new code
#   WORK/log      the fuzzer's output
#   WORK/crash-*, leak-*, timeout-*, oom-*   the input of each finding
set -euo pipefail
fuzzer=$1
seeds=$2
work=$3
shift 3

rm -rf "$work"
mkdir -p "$work/corpus"
cp "$seeds"/* "$work/corpus/"
seed_count=$(find "$work/corpus" -type f | wc -l)
# Reports of the sanitizers name functions and lines when the symbolizer is there.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [[ -z ${ASAN_SYMBOLIZER_PATH:-} && -x $symbolizer ]]; then
  export ASAN_SYMBOLIZER_PATH=$symbolizer
fi

# The options given come last, so that they override the defaults before them.
status=0
start=$SECONDS
"$fuzzer" -print_final_stats=1 -timeout=10 -artifact_prefix="$work/" "$@" "$work/corpus" \
  >"$work/log" 2>&1 || status=$?
seconds=$((SECONDS - start))

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
if [[ -z $executions ]]; then  # stopped before its final statistics: its last status line
  executions=$(grep -o '^#[0-9]*' "$work/log" | tail -n 1 | tr -d '#' || true)
fi
findings=$(find "$work" -maxdepth 1 -type f \
  \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
inputs=$(find "$work/corpus" -type f | wc -l)
echo "$(basename "$fuzzer"): ${executions:-0} executions in ${seconds} s," \
  "corpus ${seed_count} -> ${inputs} inputs, findings: ${findings}" | tee "$work/summary"
if [[ $status -ne 0 ]]; then
  echo "exit status $status; the end of $work/log:"
  tail -n 60 "$work/log"
fi
exit "$status"
