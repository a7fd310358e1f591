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

# Sets up a fresh Debian 12 machine, builds, installs into ./prefix and runs the road of one
# message from there: for each installed package, a C++ publisher and a C/Python subscriber of
# Flip as two processes over Fast DDS shared memory, and then once over UDP on 127.0.0.1.
# Usage: scripts/demo.sh [COUNT]   (messages per run, default 100)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix="$root/prefix"
count=${1:-100}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-demo" -DQUIBO_BUILD_TESTS=OFF -DQUIBO_BUILD_BENCHMARKS=OFF \
  -DQUIBO_BUILD_DEMO=ON
cmake --build "$root/build-demo" -j "$(nproc)"
cmake --install "$root/build-demo" --prefix "$prefix" >/dev/null
echo "Installed into $prefix"

# The installed packages, as the ament resource index lists them.
packages=()
for entry in "$prefix"/share/ament_index/resource_index/packages/*; do
  packages+=("$(basename "$entry")")
done
for package in "${packages[@]}"; do
  echo
  "$prefix/bin/quibo-flip-road" --package "$package" --count "$count" --transport shm
done
echo
"$prefix/bin/quibo-flip-road" --package "${packages[-1]}" --count "$count" --transport udp
