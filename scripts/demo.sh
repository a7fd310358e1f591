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

# Sets up a fresh Debian 12 machine, builds the road of one message with colcon into the one
# prefix ./prefix, and runs it from there: for each interface package that the demo carries, a C++
# publisher and a C/Python subscriber of Flip as two processes over Fast DDS shared memory, then
# once over UDP on 127.0.0.1, and then across vendors over UDP: Fast DDS to Cyclone DDS and
# Cyclone DDS to Fast DDS for each package.
# Ends with one line that says how many of the runs delivered every message.
# Usage: scripts/demo.sh [COUNT]   (messages per run, 1 to 10000000, default 100)
set -euo pipefail
# --help: the usage above, and nothing else done.
[[ ${1:-} != -h && ${1:-} != --help ]] || { sed -n '/^# Usage:/,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0; }
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
root=$(cd "$(dirname "$0")/.." && pwd)
prefix="$root/prefix"
count=${1:-100}
if [[ $# -gt 1 || ! $count =~ ^[1-9][0-9]{0,7}$ ]] || ((count > 10000000)); then
  echo "usage: scripts/demo.sh [COUNT]   (messages per run, 1 to 10000000, default 100)" >&2
  exit 2
fi

"$root/scripts/install-deps.sh"
# colcon must not take the build folder for packages of the repository.
mkdir -p "$root/build-demo"
touch "$root/build-demo/COLCON_IGNORE"
cd "$root"
colcon --log-base "$root/build-demo/log" build --base-paths "$root" --merge-install \
  --build-base "$root/build-demo/build" --install-base "$prefix" \
  --packages-up-to quibo_flip_road --cmake-args -DBUILD_TESTING=OFF -DQUIBO_BUILD_BENCHMARKS=OFF
echo "Installed into $prefix"

# As a ROS 2 user runs it: the prefix's environment, then the launcher from PATH.
set +u
# shellcheck source=/dev/null
source "$prefix/setup.bash"
set -u
# The packages that the demo carries, as its ament index entry lists them.
mapfile -t packages < "$prefix/share/ament_index/resource_index/quibo_flip_road/quibo_flip_road"
runs=0
delivered=0
# road <launcher options>: one run of the road, counted.
road() {
  echo
  runs=$((runs + 1))
  if quibo-flip-road --count "$count" "$@"; then
    delivered=$((delivered + 1))
  fi
}
for package in "${packages[@]}"; do
  road --package "$package" --transport shm
done
road --package "${packages[-1]}" --transport udp
for package in "${packages[@]}"; do
  for vendors in fastdds:cyclone cyclone:fastdds; do
    road --package "$package" --vendors "$vendors"
  done
done
echo
echo "road of one message: $delivered of $runs runs delivered every message"
[[ $delivered -eq $runs ]]
