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

# Builds the downstream examples against an installed prefix, outside the source tree, and runs
# the C, C++ and Python consumers. Usage: examples/run.sh PREFIX
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 PREFIX" >&2; exit 2; }
prefix=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# quiet <command>...: runs the command, and shows its output only when it fails.
quiet() {
  "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; return 1; }
}

# A copy of the sources, so that nothing can reach into the source tree.
cp "$here/CMakeLists.txt" "$here"/*.c "$here"/*.cpp "$here"/*.py "$work/"
quiet cmake -S "$work" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DPython3_EXECUTABLE=/usr/bin/python3
quiet cmake --build "$work/build" -j "$(nproc)"
echo "examples built against $prefix"

"$work/build/flip_c"
"$work/build/flip_cpp"
python_dir=$(/usr/bin/python3 -c 'import sys; print("lib/python%d.%d/dist-packages" % sys.version_info[:2])')
PYTHONPATH="$prefix/$python_dir" /usr/bin/python3 "$work/flip_py.py"
