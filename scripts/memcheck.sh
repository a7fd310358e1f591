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

# Runs every GoogleTest binary of a colcon build (CTest label gtest, in every package, but those
# labelled no_memcheck) and the demo programs, of Fast DDS and of Cyclone DDS, under valgrind's
# memcheck. The test binaries run as built, finding their libraries through the build tree's
# RUNPATH whatever LD_LIBRARY_PATH the caller has (a workspace's puts the installed copies first);
# the demo programs run in the workspace's environment, as a user runs them. Any memory error, and
# any block definitely or possibly lost, fails the run; valgrind.supp in
# quibo_interface_generator/test holds the few reports that belong to other libraries.
# Usage: scripts/memcheck.sh OUT     (the folder of colcon's build and install folders, as given
#                                     to scripts/test.sh, once built)
set -euo pipefail
# --help: the usage above, and nothing else done.
[[ ${1:-} != -h && ${1:-} != --help ]] || { sed -n '/^# Usage:/,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0; }
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:?usage: scripts/memcheck.sh OUT}" && pwd)
valgrind=$(command -v valgrind) || {
  echo "valgrind not found: run scripts/install-deps.sh --dev-tools" >&2
  exit 1
}
suppressions="$root/quibo_interface_generator/test/valgrind.supp"
logs="$out/memcheck"

# Children are not followed. The death tests run the test binary again to watch it abort, and a
# process that dies on an assertion leaves its memory behind by design; the road test starts a
# shell, the launcher and the demo programs, which get their own run below.
options=(--error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,possible
  --trace-children=no --num-callers=30)

rm -rf "$logs"
mkdir -p "$logs"
status=0
for build in "$out"/build/*/; do
  package=$(basename "$build")
  [[ -n $(ctest --test-dir "$build" -N -L gtest -LE no_memcheck | grep -E '^ +Test +#') ]] || continue
  rm -f "$build"/Testing/Temporary/MemoryChecker.*.log
  env -u LD_LIBRARY_PATH ctest --test-dir "$build" -T memcheck -L gtest -LE no_memcheck -j "$(nproc)" \
    --output-on-failure \
    --overwrite "MemoryCheckCommand=$valgrind" \
    --overwrite "MemoryCheckCommandOptions=${options[*]}" \
    --overwrite "MemoryCheckSuppressionFile=$suppressions" >"$logs/$package.ctest.log" 2>&1 ||
    { cat "$logs/$package.ctest.log"; status=1; }
  for log in "$build"/Testing/Temporary/MemoryChecker.*.log; do
    [[ -e $log ]] && cp "$log" "$logs/MemoryChecker.$package.$(basename "$log")"
  done
done

# road <package> <transport> [<publisher> <subscriber>]: one subscriber and one publisher of 25
# messages (by default the Fast DDS programs), each under memcheck, on a domain and topic of their
# own (among the x86-64 test domains, 10 to 79); the timeouts allow for memcheck's slowness.
road() {
  local publisher_program=${3:-quibo_flip_publisher} subscriber_program=${4:-quibo_flip_subscriber}
  local bin="$out/build/quibo_flip_road/bin" pair="$1.$2.$publisher_program.$subscriber_program"
  local name="memcheck_$$_${pair//./_}"
  local args=(--package "$1" --transport "$2" --count 25 --domain $((10 + $$ % 70))
    --topic "$name" --peer-timeout 60 --timeout 60)
  local run=("$valgrind" "${options[@]}" "--suppressions=$suppressions")
  "${run[@]}" "--log-file=$logs/memcheck.demo.$pair.subscriber.log" \
    "$bin/$subscriber_program" "${args[@]}" >"$logs/$name.subscriber.out" 2>&1 &
  local subscriber=$! publisher_status=0 subscriber_status=0
  "${run[@]}" "--log-file=$logs/memcheck.demo.$pair.publisher.log" \
    "$bin/$publisher_program" "${args[@]}" >"$logs/$name.publisher.out" 2>&1 ||
    publisher_status=$?
  wait "$subscriber" || subscriber_status=$?
  echo "demo $1 over $2, $publisher_program to $subscriber_program:" \
    "publisher $publisher_status, subscriber $subscriber_status"
  if [[ $publisher_status -ne 0 || $subscriber_status -ne 0 ]]; then
    cat "$logs/$name.subscriber.out" "$logs/$name.publisher.out"
    return 1
  fi
}

set +u
# shellcheck source=/dev/null
source "$out/install/setup.bash"
set -u
if [[ -x "$out/build/quibo_flip_road/bin/quibo_flip_publisher" ]]; then
  road quibo_turtlesim_controller shm || status=1
  road quibo_msg udp || status=1
  # Cyclone DDS at each end in turn: the type learnt from the introspection library, and every
  # octet that Cyclone sends defined.
  road quibo_turtlesim_controller udp quibo_flip_publisher quibo_flip_cyclone_subscriber || status=1
  road quibo_msg udp quibo_flip_cyclone_publisher quibo_flip_subscriber || status=1
else
  echo "demo programs not built: only the test binaries ran under memcheck"
fi

# The report of every process that found something, then the figures of the whole run.
for log in "$logs"/MemoryChecker.*.log "$logs"/memcheck.demo.*.log; do
  [[ -e "$log" ]] || continue
  grep -q 'ERROR SUMMARY: 0 errors' "$log" || { echo "---- $log"; cat "$log"; }
done
summary() {  # summary <log>...: the number of processes checked, their errors and suppressions
  awk '/ERROR SUMMARY:/ { n++; errors += $4; suppressed += $10 }
    END { printf "%d, %d errors, %d suppressed", n, errors, suppressed }' "$@" /dev/null
}
shopt -s nullglob
echo "memcheck: test binaries $(summary "$logs"/MemoryChecker.*.log);" \
  "demo processes $(summary "$logs"/memcheck.demo.*.log); $SECONDS s"
exit "$status"
