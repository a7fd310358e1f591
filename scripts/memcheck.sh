#!/usr/bin/env bash
# Runs every GoogleTest binary of a build (CTest label gtest) and the demo programs, of Fast DDS and
# of Cyclone DDS, under valgrind's memcheck. Any memory error, and any block definitely or
# possibly lost, fails the run; test/valgrind.supp holds the few reports that belong to other
# libraries.
# Usage: scripts/memcheck.sh BUILD_DIR     (a configured and built tree)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: scripts/memcheck.sh BUILD_DIR}" && pwd)
valgrind=$(command -v valgrind) || { echo "valgrind not found: run scripts/install-deps.sh" >&2; exit 1; }
suppressions="$root/test/valgrind.supp"
logs="$build/Testing/Temporary"

# Children are not followed. The death tests run the test binary again to watch it abort, and a
# process that dies on an assertion leaves its memory behind by design; the road test starts a
# shell, the launcher and the demo programs, which get their own run below.
options=(--error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,possible
  --trace-children=no --num-callers=30)

mkdir -p "$logs"
rm -f "$logs"/MemoryChecker.*.log "$logs"/memcheck.demo.*.log
status=0
ctest --test-dir "$build" -T memcheck -L gtest -j "$(nproc)" --output-on-failure \
  --overwrite "MemoryCheckCommand=$valgrind" \
  --overwrite "MemoryCheckCommandOptions=${options[*]}" \
  --overwrite "MemoryCheckSuppressionFile=$suppressions" || status=1

# road <package> <transport> [<publisher> <subscriber>]: one subscriber and one publisher of 25
# messages (by default the Fast DDS programs), each under memcheck, on a domain and topic of their
# own; the timeouts allow for memcheck's slowness.
road() {
  local publisher_program=${3:-quibo_flip_publisher} subscriber_program=${4:-quibo_flip_subscriber}
  local bin="$build/demo/bin" pair="$1.$2.$publisher_program.$subscriber_program"
  local name="memcheck_$$_${pair//./_}"
  local args=(--package "$1" --transport "$2" --count 25 --domain $((10 + $$ % 200))
    --topic "$name" --peer-timeout 60 --timeout 60)
  local run=("$valgrind" "${options[@]}" "--suppressions=$suppressions")
  "${run[@]}" "--log-file=$logs/memcheck.demo.$pair.subscriber.log" \
    "$bin/$subscriber_program" "${args[@]}" --python-path "$build/rosidl_generator_py" \
    >"$logs/$name.subscriber.out" 2>&1 &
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

if [[ -x "$build/demo/bin/quibo_flip_publisher" ]]; then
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
