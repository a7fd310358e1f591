#!/usr/bin/env bash
# Installs the Debian 12 packages the build, tests, demo and fuzzers need, and only those still
# missing. clang-14 with libclang-rt-14-dev builds the fuzzers (libFuzzer and the sanitizer
# runtimes); llvm-14 gives the symbolizer that names functions in sanitizer reports.
set -euo pipefail

packages=(
  cmake g++ make binutils
  libgtest-dev libbenchmark-dev
  librcutils-dev librcpputils-dev
  librosidl-runtime-c-cpp-dev librosidl-typesupport-interface-dev
  libfastcdr-dev libfastrtps-dev
  ament-cmake
  python3 python3-dev
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
