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

# Builds the fuzzers as CI's fuzzing stage does (clang, ASan + UBSan) and runs each for SECONDS
# from its seed corpus, into a new scratch folder outside the source tree; then reports each
# fuzzer's executions and findings. Exits 1 when a fuzzer found something or failed.
# Usage: scripts/fuzz.sh SECONDS
#   QUIBO_FUZZ_BUILD   the folder of colcon's build, install and log folders (default ./build-fuzz)
#   QUIBO_FUZZ_JOBS    fuzzers run at once (default: the number of processors)
set -euo pipefail
# --help: the usage above, and nothing else done.
[[ ${1:-} != -h && ${1:-} != --help ]] || { sed -n '/^# Usage:/,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0; }
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-}
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS   (SECONDS: a whole number above 0)" >&2
  exit 2
fi
build=${QUIBO_FUZZ_BUILD:-$root/build-fuzz}
jobs=${QUIBO_FUZZ_JOBS:-$(nproc)}
# The fuzzers' folder stays for their findings; a stop ends every fuzzer first.
work_folder_template="${TMPDIR:-/tmp}/quibo-fuzz.XXXXXX"
work_folder_keep=1
source "$root/scripts/work_folder.bash" "$@"

"$root/scripts/install-deps.sh" --dev-tools
# colcon must not take the build folder for packages of the repository.
mkdir -p "$build"
touch "$build/COLCON_IGNORE"
cd "$root"
CC=clang-14 CXX=clang++-14 colcon --log-base "$build/log" build --base-paths "$root" \
  --build-base "$build/build" --install-base "$build/install" \
  --packages-up-to quibo_msg quibo_turtlesim_controller --cmake-args \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DQUIBO_BUILD_BENCHMARKS=OFF \
  "-DQUIBO_SANITIZE=address;undefined" -DQUIBO_BUILD_FUZZERS=ON >/dev/null

echo "Fuzzing for $seconds s each, $jobs at once, in $work"
names=()
while read -r fuzzer seeds; do
  # <package>.<subsystem>.fuzz: the fuzzers of both packages share their names.
  name=$(basename "$(dirname "$fuzzer")").$(basename "$fuzzer")
  names+=("$name")
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do
    wait -n || true
  done
  (
    status=0
    "$root/quibo_interface_generator/test/run-fuzzer.sh" "$fuzzer" "$seeds" "$work/$name" \
      -max_total_time="$seconds" \
      >/dev/null || status=$?
    echo "$status" >"$work/$name.status"
  ) &
done < <(cat "$build"/build/*/fuzz/fuzzers.txt)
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
