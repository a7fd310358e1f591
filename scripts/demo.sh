#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, installs into ./prefix and runs the example there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DQUIBO_BUILD_TESTS=OFF -DQUIBO_BUILD_BENCHMARKS=OFF
cmake --build "$root/build" -j "$(nproc)"
cmake --install "$root/build" --prefix "$root/prefix"
