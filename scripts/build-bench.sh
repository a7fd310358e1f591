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

# Compares the clean build of an interface package with that of an empty ament_cmake package
# built beside it, as the road benchmark compares: all timed in alternating rounds of one run, the
# ratio the median of the rounds' ratios. Each round is a clean colcon build with the tests and
# benchmarks off, of quibo_msg, of the empty package and of the least that a package with a C++
# CDR type support builds (one library from one source that includes Fast-CDR's header), against
# an underlay that holds the build tool and the type-support layer (built once first, unless
# given). It prints the ratios of quibo_msg and of the Fast-CDR library to the empty package, and
# of quibo_msg to the Fast-CDR library. Then one more clean build of quibo_msg with plain CMake
# splits its time: configure, compile and link (the summed times of the compiler and linker
# processes, which a launcher records) and install.
# Usage: scripts/build-bench.sh [ROUNDS] [UNDERLAY]
#   ROUNDS    rounds of the comparison, 1 to 100 (default 5)
#   UNDERLAY  the install folder of a colcon workspace that holds the build tool and the
#             type-support layer (default: built first into a temporary folder)
set -euo pipefail
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
# --help: the usage above, and nothing else done.
[[ ${1:-} != -h && ${1:-} != --help ]] || { sed -n '/^# Usage:/,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0; }
usage() {
  echo "usage: $0 [ROUNDS] [UNDERLAY]: $1" >&2
  exit 2
}
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
underlay=${2:-}
[[ $# -le 2 ]] || usage "unexpected argument $3"
[[ $rounds =~ ^[1-9][0-9]?$|^100$ ]] || usage "ROUNDS must be 1 to 100, not $rounds"
[[ -z $underlay || -f $underlay/setup.bash ]] || usage "no setup.bash in $underlay"
source "$root/scripts/work_folder.bash" "$@"

colcon_quiet() {  # colcon_quiet <log base> <colcon arguments...>
  local log=$1
  shift
  colcon --log-base "$log" "$@" >"$work/colcon.out" 2>&1 || { cat "$work/colcon.out" >&2; exit 1; }
}

if [[ -z $underlay ]]; then
  echo "building the underlay (build tool and type-support layer) in $work/underlay"
  colcon_quiet "$work/log" build --base-paths "$root" --build-base "$work/underlay-build" \
    --install-base "$work/underlay" --packages-up-to quibo_msg \
    --packages-skip quibo_msg --cmake-args -DBUILD_TESTING=OFF -DQUIBO_BUILD_BENCHMARKS=OFF
  underlay=$work/underlay
fi
# The underlay's own setup, which reads unset variables.
set +u
# shellcheck disable=SC1091
source "$underlay/setup.bash"
set -u

# The empty package: what `ros2 pkg create --build-type ament_cmake` writes, without its tests.
mkdir -p "$work/empty/quibo_empty"
cat >"$work/empty/quibo_empty/package.xml" <<'XML'
<?xml version="1.0"?>
<package format="3">
  <name>quibo_empty</name>
  <version>0.0.0</version>
  <description>An empty ament_cmake package</description>
  <maintainer email="quibo@example.com">quibo</maintainer>
  <license>Apache-2.0</license>
  <buildtool_depend>ament_cmake</buildtool_depend>
  <export>
    <build_type>ament_cmake</build_type>
  </export>
</package>
XML
cat >"$work/empty/quibo_empty/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.8)
project(quibo_empty)
find_package(ament_cmake REQUIRED)
ament_package()
CMAKE

# The floor of a CDR type support: the empty package with one shared library, compiled from one
# source that includes <fastcdr/Cdr.h> and writes one octet, linked to Fast-CDR and installed.
mkdir -p "$work/floor/quibo_cdr_floor"
sed 's/quibo_empty/quibo_cdr_floor/; s/An empty ament_cmake package/One Fast-CDR library/' \
  "$work/empty/quibo_empty/package.xml" >"$work/floor/quibo_cdr_floor/package.xml"
cat >"$work/floor/quibo_cdr_floor/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.8)
project(quibo_cdr_floor)
find_package(ament_cmake REQUIRED)
find_package(fastcdr REQUIRED)
add_library(cdr_floor SHARED cdr_floor.cpp)
target_link_libraries(cdr_floor fastcdr)
install(TARGETS cdr_floor LIBRARY DESTINATION lib)
ament_package()
CMAKE
cat >"$work/floor/quibo_cdr_floor/cdr_floor.cpp" <<'CPP'
#include <fastcdr/Cdr.h>

#include <cstdint>

bool cdr_floor_serialize(eprosima::fastcdr::Cdr & cdr)
{
  cdr << static_cast<uint8_t>(0);
  return true;
}
CPP

stamp() { date +%s.%N; }

# clean_build <name> <base path> <package>: one clean colcon build; prints its seconds and keeps
# colcon's record of its steps in $work/events/<name>.<round>.
clean_build() {
  local out=$work/round/$1 start end
  rm -rf "$out"
  mkdir -p "$work/events"
  start=$(stamp)
  colcon_quiet "$out/log" build --base-paths "$2" --build-base "$out/build" \
    --install-base "$out/install" --packages-select "$3" \
    --cmake-args -DBUILD_TESTING=OFF -DQUIBO_BUILD_BENCHMARKS=OFF
  end=$(stamp)
  cp "$out/log/latest_build/events.log" "$work/events/$1.$round"
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

# Each round's seconds, one line a round: quibo_msg, the Fast-CDR library, the empty package.
: >"$work/rounds"
for ((round = 0; round < rounds; ++round)); do
  # The order reverses from round to round, so that a load that comes and goes moves all alike.
  if ((round % 2 == 0)); then
    subject=$(clean_build subject "$root/quibo_msg" quibo_msg)
    floor=$(clean_build floor "$work/floor" quibo_cdr_floor)
    baseline=$(clean_build baseline "$work/empty" quibo_empty)
  else
    baseline=$(clean_build baseline "$work/empty" quibo_empty)
    floor=$(clean_build floor "$work/floor" quibo_cdr_floor)
    subject=$(clean_build subject "$root/quibo_msg" quibo_msg)
  fi
  echo "round $((round + 1)): quibo_msg $subject s, one Fast-CDR library $floor s," \
    "empty package $baseline s"
  echo "$subject $floor $baseline" >>"$work/rounds"
done

# The split of one clean build of quibo_msg with plain CMake: each compiler and linker process
# appends its seconds to a file through the launcher.
cat >"$work/launch" <<'LAUNCH'
#!/usr/bin/env bash
kind=$1
shift
start=$(date +%s.%N)
"$@"
status=$?
end=$(date +%s.%N)
awk -v a="$start" -v b="$end" -v k="$kind" 'BEGIN { printf "%s %.4f\n", k, b - a }' \
  >>"$QUIBO_LAUNCH_LOG"
exit "$status"
LAUNCH
chmod +x "$work/launch"
export QUIBO_LAUNCH_LOG=$work/launch.log
: >"$QUIBO_LAUNCH_LOG"
split=$work/split
t0=$(stamp)
cmake -S "$root/quibo_msg" -B "$split/build" -DBUILD_TESTING=OFF -DQUIBO_BUILD_BENCHMARKS=OFF \
  "-DCMAKE_C_COMPILER_LAUNCHER=$work/launch;compile" \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=$work/launch;compile" \
  "-DCMAKE_C_LINKER_LAUNCHER=$work/launch;link" \
  "-DCMAKE_CXX_LINKER_LAUNCHER=$work/launch;link" >"$work/cmake.out" 2>&1
t1=$(stamp)
# As many jobs as colcon gives make, unless MAKEFLAGS says.
jobs=()
[[ ${MAKEFLAGS:-} == *-j* ]] || jobs=(--parallel "$(nproc)")
cmake --build "$split/build" "${jobs[@]}" >>"$work/cmake.out" 2>&1
t2=$(stamp)
cmake --install "$split/build" --prefix "$split/install" >>"$work/cmake.out" 2>&1
t3=$(stamp)

python3 - "$work" "$t0" "$t1" "$t2" "$t3" "${MAKEFLAGS:-}" <<'PY'
import re
import statistics
import sys

work, t0, t1, t2, t3, makeflags = sys.argv[1], *map(float, sys.argv[2:6]), sys.argv[6]
rows = [map(float, line.split()) for line in open(f'{work}/rounds')]
subjects, floors, baselines = zip(*rows)
rounds = len(baselines)


def steps(name, round_):
    """Seconds of colcon's steps of one build: cmake (configure), build, install."""
    marks = {}
    for line in open(f'{work}/events/{name}.{round_}'):
        found = re.match(r"\[([0-9.]+)\] \(\S+\) (JobProgress: .*'progress': '(\w+)'|JobEnded)", line)
        if found:
            marks[found.group(3) or 'end'] = float(found.group(1))
    return [marks['build'] - marks['cmake'], marks['install'] - marks['build'],
            marks['end'] - marks['install']]


for name, what in (('subject', 'quibo_msg'), ('floor', 'one Fast-CDR library'),
                   ('baseline', 'empty package')):
    each_round = [steps(name, r) for r in range(rounds)]
    medians = [statistics.median(step) for step in zip(*each_round)]
    print(f'{what}, median of the rounds: configure {medians[0]:.2f} s, build {medians[1]:.2f} s, '
          f'install {medians[2]:.2f} s')
sums = {'compile': [0.0, 0], 'link': [0.0, 0]}
for line in open(f'{work}/launch.log'):
    kind, seconds = line.split()
    sums[kind][0] += float(seconds)
    sums[kind][1] += 1
print(f'quibo_msg with plain CMake, MAKEFLAGS={makeflags or "(none: one job a processor)"}: '
      f'configure {t1 - t0:.2f} s, '
      f'build {t2 - t1:.2f} s ({sums["compile"][1]} compiler processes, {sums["compile"][0]:.2f} s '
      f'summed; {sums["link"][1]} links, {sums["link"][0]:.2f} s summed), '
      f'install {t3 - t2:.2f} s')


def print_ratio(name, what, times, against, against_times):
    """The ratio line of one package against another built in the same rounds: the median of the
    rounds' ratios."""
    ratio = statistics.median(t / b for t, b in zip(times, against_times))
    print(f'ratio build/{name}/clean_build_vs_{against}: {ratio:.2f} '
          f'({what} {statistics.median(times):.2f} s, '
          f'baseline {statistics.median(against_times):.2f} s, median of {rounds} rounds)')


print_ratio('quibo_msg', 'subject', subjects, 'empty_package', baselines)
print_ratio('cdr_floor', 'one Fast-CDR library', floors, 'empty_package', baselines)
print_ratio('quibo_msg', 'subject', subjects, 'cdr_floor', floors)
PY
