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

# Builds the downstream examples outside the source tree and runs the C, C++ and Python
# consumers: against the one install prefix PREFIX, or, without an argument, against what the
# environment names, as after sourcing a colcon workspace's setup.bash (CMAKE_PREFIX_PATH,
# PYTHONPATH, LD_LIBRARY_PATH).
# Usage: examples/cmake_consumer/run.sh [PREFIX]
set -euo pipefail
[[ $# -le 1 ]] || { echo "usage: $0 [PREFIX]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/work_folder.bash" "$@"
if [[ $# -eq 1 ]]; then
  prefix=$(cd "$1" && pwd)
  export CMAKE_PREFIX_PATH="$prefix"
  # The Python install folder below a prefix, as ament_cmake_python computes it.
  python_dir=$(/usr/bin/python3 -c 'import os, sysconfig; print(os.path.relpath(
    sysconfig.get_path("purelib", "deb_system", {"base": "/p"}), "/p"))')
  export PYTHONPATH="$prefix/$python_dir${PYTHONPATH:+:$PYTHONPATH}"
fi

# quiet <command>...: runs the command, and shows its output only when it fails.
quiet() {
  "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; return 1; }
}

# A copy of the sources, so that nothing can reach into the source tree.
cp "$here/CMakeLists.txt" "$here"/*.c "$here"/*.cpp "$here"/*.py "$work/"
quiet cmake -S "$work" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
  -DPython3_EXECUTABLE=/usr/bin/python3
quiet cmake --build "$work/build" -j "$(nproc)"
echo "examples built against ${CMAKE_PREFIX_PATH:-}"

"$work/build/flip_c"
"$work/build/flip_c_variables"
"$work/build/flip_cpp"
/usr/bin/python3 "$work/flip_py.py"
