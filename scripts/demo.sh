#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, installs into ./prefix and runs the road of one
# message from there: for each installed package, a C++ publisher and a C/Python subscriber of
# Flip as two processes over Fast DDS shared memory, then once over UDP on 127.0.0.1, and then
# across vendors over UDP: Fast DDS to Cyclone DDS and Cyclone DDS to Fast DDS for each package.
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
for package in "${packages[@]}"; do
  for vendors in fastdds:cyclone cyclone:fastdds; do
    echo
    "$prefix/bin/quibo-flip-road" --package "$package" --count "$count" --vendors "$vendors"
  done
done
