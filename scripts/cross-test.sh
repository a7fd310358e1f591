#!/usr/bin/env bash
# Builds everything for another architecture and runs the whole test suite there: installs the
# target's cross toolchain and libraries (and qemu where this machine cannot run the target's
# programs), configures with the target's toolchain file, builds, runs every test, and lists the
# test cases that the run skipped, each with its reason.
# Usage: scripts/cross-test.sh ARCH [BUILD_DIR] [extra CMake arguments...]
#   ARCH  arm64 (tests under qemu-aarch64-static) or i386 (tests natively on an x86_64 machine)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:?"usage: $0 arm64|i386 [BUILD_DIR] [CMake arguments...]"}
shift
case "$arch" in
  arm64) toolchain=aarch64-linux-gnu ;;
  i386) toolchain=i686-linux-gnu ;;
  *) echo "$0: unknown architecture $arch (known: arm64, i386)" >&2; exit 2 ;;
esac
build=${1:-"$root/build-$arch"}
shift || true

# skipped_cases LOG: "skipped NAME: REASON" for every GoogleTest case that CTest's log shows as
# skipped; GoogleTest prints the reason on the line after "Skipped".
skipped_cases() {
  awk '/: Skipped$/ { getline reason; next }
       /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { print "skipped " $4 ": " reason }' "$1"
}

"$root/scripts/install-deps.sh" --arch "$arch"
cmake -S "$root" -B "$build" "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/toolchains/$toolchain.cmake" "$@"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" ${QUIBO_CTEST_ARGS:-}
skipped=$(skipped_cases "$build/Testing/Temporary/LastTest.log")
echo "${skipped:-no test case skipped on $arch}"
