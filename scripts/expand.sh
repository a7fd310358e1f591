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

# Writes the expanded sources of one interface package into a folder, for reading, grepping and
# review: the headers, library sources, tests, benchmarks and Python package, as the build
# compiles them, in the build tree's layout (include/, and src/, test/ and bench/ for each
# subsystem). Builds the package's dependencies with colcon first and configures the package;
# nothing of the package itself is compiled.
# Usage: scripts/expand.sh PKG DIR
set -euo pipefail
# --help: the usage above, and nothing else done.
[[ ${1:-} != -h && ${1:-} != --help ]] || { sed -n '/^# Usage:/,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0; }
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
[[ $# -eq 2 ]] || { echo "usage: $0 PKG DIR" >&2; exit 2; }
package=$1
target=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build-expand"

"$root/scripts/install-deps.sh"
# colcon must not take the build folders for packages of the repository.
mkdir -p "$work"
touch "$work/COLCON_IGNORE"
cd "$root"
colcon --log-base "$work/log" build --base-paths "$root" --merge-install \
  --build-base "$work/build" --install-base "$work/install" \
  --packages-up-to "$package" --packages-skip "$package" >/dev/null
source_dir=$(colcon list --base-paths "$root" --packages-select "$package" --paths-only)
[[ -n $source_dir ]] || { echo "$0: no package $package" >&2; exit 2; }
cmake -S "$source_dir" -B "$work/$package" -DCMAKE_PREFIX_PATH="$work/install" \
  -DBUILD_TESTING=ON -DQUIBO_BUILD_BENCHMARKS=ON >/dev/null
rm -rf "$target"
mkdir -p "$target"
cp -R "$work/$package/expanded/." "$target/"
echo "Expanded sources of $package in $target:"
(cd "$target" && find . -type f | sort | sed 's|^\./|  |')
