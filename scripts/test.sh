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

# Sets up a fresh Debian 12 machine, then builds every package of the repository with colcon and
# runs every test: colcon build, colcon test, colcon test-result. Ends with the line
# "N passed, M failed" and fails when any test failed or a package did not build.
# Usage: scripts/test.sh [OUT] [colcon build arguments...]
#   OUT holds colcon's build, install and log folders (default: the repository's own build/,
#   install/ and log/). The arguments go to colcon build; QUIBO_COLCON_SELECT (package selection,
#   e.g. "--packages-skip P") to both colcon build and colcon test; QUIBO_CTEST_ARGS to ctest
#   (e.g. "-LE linter").
set -euo pipefail
# --help: the usage above, and nothing else done.
[[ ${1:-} != -h && ${1:-} != --help ]] || { sed -n '/^# Usage:/,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0; }
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root"}
shift || true

"$root/scripts/install-deps.sh"
mkdir -p "$out"
out=$(cd "$out" && pwd)
# colcon must not take a folder of build results inside the repository for packages of it.
[[ $out == "$root" ]] || touch "$out/COLCON_IGNORE"
cd "$root"
# shellcheck disable=SC2206  # the selection is a list of words
common=(--base-paths "$root" --build-base "$out/build" --install-base "$out/install"
  ${QUIBO_COLCON_SELECT:-})
colcon --log-base "$out/log" build "${common[@]}" "$@"

# colcon takes an argument that starts with a dash as its own unless a space comes first.
ctest_args=()
for argument in ${QUIBO_CTEST_ARGS:-}; do
  [[ ${#ctest_args[@]} -gt 0 ]] || ctest_args=(--ctest-args)
  [[ $argument == -* ]] && argument=" $argument"
  ctest_args+=("$argument")
done
status=0
colcon --log-base "$out/log" test "${common[@]}" "${ctest_args[@]}" || status=$?
# The listing goes beside colcon's logs, never into the repository.
mkdir -p "$out/log"
colcon test-result --test-result-base "$out/build" --verbose | tee "$out/log/test-result.txt" ||
  status=1

# colcon's summary "Summary: T tests, E errors, F failures, S skipped" as the plain count.
summary=$(grep -E '^Summary: [0-9]+ tests' "$out/log/test-result.txt" | tail -n 1)
read -r total errors failures skipped <<<"$(echo "$summary" | tr -cs "0-9" " ")"
echo "$((total - errors - failures - skipped)) passed, $((errors + failures)) failed, $skipped skipped"
exit "$status"
