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

# Installs the Debian 12 packages that building, testing and running the packages and the demo
# need, and only those still missing; with --dev-tools, those of CI's sanitizer, fuzzing and
# valgrind stages too. Every argument is checked before anything changes on the machine.
# Usage: scripts/install-deps.sh [--arch ARCH] [--dev-tools]
#   --arch ARCH   also installs the cross toolchain for ARCH (arm64, i386, or this machine's own),
#   --arch=ARCH   the libraries below built for ARCH (adding ARCH to dpkg's architectures first)
#                 and, for an ARCH that this machine cannot run, the emulator qemu-user-static;
#                 it refuses to go on if apt would remove any installed package to do so.
#   --dev-tools   also installs clang-14 with libclang-rt-14-dev (the fuzzers: libFuzzer and the
#                 sanitizer runtimes), llvm-14 (the symbolizer that names functions in sanitizer
#                 reports), valgrind and stress-ng (the load beside which CI runs the road's
#                 tests once more).
set -euo pipefail
# --help: the usage above, and nothing else done.
[[ ${1:-} != -h && ${1:-} != --help ]] || { sed -n '/^# Usage:/,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0; }

# Programs that run on the build machine: the compilers, colcon with the extensions that build,
# test and source ROS 2 packages, ament's CMake code and the ROS 2 linters.
tools=(
  cmake g++ make binutils
  python3 python3-dev python3-setuptools python3-catkin-pkg libxml2-utils
  colcon python3-colcon-ros python3-colcon-cmake python3-colcon-bash python3-colcon-library-path
  python3-colcon-test-result python3-colcon-package-information python3-colcon-package-selection
  python3-colcon-parallel-executor python3-colcon-recursive-crawl python3-colcon-output
  python3-colcon-defaults
  ament-cmake ament-cmake-python python3-ament-index
  ament-lint ament-cmake-copyright ament-cmake-cpplint ament-cmake-flake8 ament-cmake-lint-cmake
  ament-cmake-uncrustify ament-cmake-xmllint
  # The multi-host road tests build their networks with ip, lose packets with nftables and delay
  # them with the vde tools; the terminal test runs under script.
  iproute2 nftables vde2 vde-switch vde-wirefilter bsdutils
)
# With --dev-tools: the programs of the sanitizer, fuzzing, valgrind and load stages, one a line.
dev_tools=(
  clang-14
  libclang-rt-14-dev
  llvm-14
  valgrind
  stress-ng
)
# Headers and libraries that the build compiles and links against, for each target architecture.
libraries=(
  libgtest-dev libbenchmark-dev libament-index-cpp-dev
  librcutils-dev librcpputils-dev
  librosidl-runtime-c-cpp-dev librosidl-typesupport-interface-dev
  libfastcdr-dev libfastrtps-dev
  cyclonedds-dev libddsc0debian
  libpython3-dev
)

# usage_error <message>: the message and the usage line on stderr, exit status 2.
usage_error() {
  echo "install-deps.sh: $1" >&2
  echo "usage: scripts/install-deps.sh [--arch ARCH] [--dev-tools]   (see --help)" >&2
  exit 2
}
native=$(dpkg --print-architecture)
target=$native
while [[ $# -gt 0 ]]; do
  case "$1" in
    --arch) [[ $# -ge 2 ]] || usage_error "missing value of --arch"; target=$2; shift ;;
    --arch=*) target=${1#--arch=} ;;
    --dev-tools) tools+=("${dev_tools[@]}") ;;
    *) usage_error "unknown argument $1" ;;
  esac
  shift
done
# The architectures that cmake/toolchains/ has files for, and this machine's own.
case "$target" in
  "$native"|arm64|i386) ;;
  *) usage_error "unsupported architecture $target (supported: $native, arm64, i386)" ;;
esac

# is_installed PACKAGE ARCH: true when PACKAGE is installed for ARCH, or for all architectures.
# dpkg-query prints one line for every architecture that has the package.
is_installed() {
  dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$1" 2>/dev/null \
    | grep -qE "^($2|all) installed$"
}

# wanted: the packages to have, each qualified with its architecture where it is not the native one.
wanted=()
for package in "${tools[@]}" "${libraries[@]}"; do
  is_installed "$package" "$native" || wanted+=("$package")
done
# runs_natively ARCH: true when this machine executes programs built for ARCH itself.
runs_natively() {
  [[ $1 == "$native" ]] || [[ $native == amd64 && $1 == i386 ]]
}

if [[ $target != "$native" ]]; then
  is_installed "crossbuild-essential-$target" "$native" || wanted+=("crossbuild-essential-$target")
  if ! runs_natively "$target"; then
    is_installed qemu-user-static "$native" || wanted+=(qemu-user-static)
  fi
  for package in "${libraries[@]}"; do
    is_installed "$package" "$target" || wanted+=("$package:$target")
  done
fi
[[ ${#wanted[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
apt_install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq
  --no-install-recommends)
echo "Installing: ${wanted[*]}"
if [[ $target != "$native" ]] && ! dpkg --print-foreign-architectures | grep -qx "$target"; then
  "${sudo[@]}" dpkg --add-architecture "$target"
fi
"${sudo[@]}" apt-get update -qq
if [[ $target != "$native" ]]; then
  # Multiarch packages must have equal versions on every architecture: apt may upgrade native
  # packages to match, which is fine, but it must never remove one.
  removals=$("${apt_install[@]}" --simulate "${wanted[@]}" | sed -n 's/^Remv \([^ ]*\).*/\1/p')
  if [[ -n $removals ]]; then
    echo "Refusing to install: apt would remove $(echo $removals)" >&2
    exit 1
  fi
fi
"${apt_install[@]}" "${wanted[@]}"
