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
# Usage: examples/cmake_consumer/run.sh [--without-python-dev] [PREFIX]
#   --without-python-dev: the same where Python's headers and libpython cannot be found, hidden in
#   a mount namespace of the script's own (which needs root; exit 77 where none can be made), with
#   every program linked by -Wl,--no-as-needed; no program may then need libpython.
set -euo pipefail
usage="usage: $0 [--without-python-dev] [PREFIX]"
arguments=("$@")
without_python_dev=false
if [[ ${1:-} == --without-python-dev ]]; then
  without_python_dev=true
  shift
fi
[[ $# -le 1 ]] || { echo "$usage" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# Without Python's development files the script runs again in a mount namespace of its own, where
# hide_python_dev changes what it and its children see, and nothing else.
if $without_python_dev && [[ -z ${QUIBO_PYTHON_DEV_HIDDEN:-} ]]; then
  if ! unshare --mount true 2>/dev/null; then
    echo "SKIPPED: no mount namespace of its own can be made here (it needs root)"
    exit 77
  fi
  QUIBO_PYTHON_DEV_HIDDEN=1 exec unshare --mount --propagation private \
    bash "$here/run.sh" "${arguments[@]}"
fi
source "$here/../../scripts/work_folder.bash" "${arguments[@]}"
if [[ $# -eq 1 ]]; then
  prefix=$(cd "$1" && pwd)
  export CMAKE_PREFIX_PATH="$prefix"
  # The Python install folder below a prefix, as ament_cmake_python computes it.
  python_dir=$(/usr/bin/python3 -c 'import os, sysconfig; print(os.path.relpath(
    sysconfig.get_path("purelib", "deb_system", {"base": "/p"}), "/p"))')
  export PYTHONPATH="$prefix/$python_dir${PYTHONPATH:+:$PYTHONPATH}"
fi

# hide_python_dev: hides Python's headers and libpython from this mount namespace, as a machine
# without python3-dev lacks them. A tmpfs covers Python's configuration folder (the static
# libpython, the Makefile) and holds an empty folder, which covers each header folder, and the
# upper folder of an overlay of the library folder over itself in which every libpython file is
# deleted (a whiteout: the character device 0:0). All of it goes with the namespace. The
# interpreter, which Debian links statically, still runs.
hide_python_dev() {
  local config
  mapfile -t config < <(/usr/bin/python3 -c 'import sysconfig; v = sysconfig.get_config_var
print("\n".join([v("LIBDIR"), v("LDLIBRARY"), v("LIBPL"), v("INCLUDEPY"),
                 "/usr/include/%s/python%s" % (v("MULTIARCH"), v("py_version_short"))]))')
  local libdir=${config[0]} library=${config[1]} hidden=${config[2]} include=${config[3]}
  mount -t tmpfs quibo-hidden "$hidden"
  mkdir "$hidden/empty" "$hidden/upper" "$hidden/work"
  local folder file
  for folder in "${config[@]:3}"; do
    [[ ! -d $folder ]] || mount --bind "$hidden/empty" "$folder"
  done
  for file in "$libdir"/libpython3*; do
    mknod "$hidden/upper/${file##*/}" c 0 0
  done
  mount -t overlay quibo-without-libpython \
    -o "lowerdir=$libdir,upperdir=$hidden/upper,workdir=$hidden/work" "$libdir"
  if [[ -e $include/Python.h || -e $libdir/$library ]]; then
    echo "$0: Python's development files are still there" >&2
    return 1
  fi
  echo "Python's headers and libpython hidden: $include, $libdir/$library"
}

# quiet <command>...: runs the command, and shows its output only when it fails.
quiet() {
  "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; return 1; }
}

link_options=()
if $without_python_dev; then
  hide_python_dev
  link_options=(-DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-as-needed)
fi
# A copy of the sources, so that nothing can reach into the source tree.
cp "$here/CMakeLists.txt" "$here"/*.c "$here"/*.cpp "$here"/*.py "$work/"
quiet cmake -S "$work" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
  -DPython3_EXECUTABLE=/usr/bin/python3 "${link_options[@]}"
quiet cmake --build "$work/build" -j "$(nproc)"
echo "examples built against ${CMAKE_PREFIX_PATH:-}"
programs=(flip_c flip_c_variables flip_cpp flip_cpp_targets)
if $without_python_dev; then
  for program in "${programs[@]}"; do
    if readelf -d "$work/build/$program" | grep -q 'NEEDED.*libpython'; then
      echo "$0: $program needs libpython" >&2
      exit 1
    fi
  done
  echo "no program needs libpython: ${programs[*]}"
fi

for program in "${programs[@]}"; do
  "$work/build/$program"
done
/usr/bin/python3 "$work/flip_py.py"
