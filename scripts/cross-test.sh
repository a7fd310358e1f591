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

# Builds every package for another architecture with colcon and runs the whole test suite there:
# installs the target's cross toolchain and libraries (and qemu where this machine cannot run the
# target's programs), builds with the target's toolchain file, runs every test (scripts/test.sh),
# and lists the test cases that the run skipped, each with its reason.
# Usage: scripts/cross-test.sh ARCH [OUT] [CMake arguments...]
#   ARCH  arm64 (tests under qemu-aarch64-static) or i386 (tests natively on an x86_64 machine)
#   OUT   holds colcon's build, install and log folders (default: ./build-ARCH)
set -euo pipefail
# --help: the usage above, and nothing else done.
[[ ${1:-} != -h && ${1:-} != --help ]] || { sed -n '/^# Usage:/,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0; }
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:?"usage: $0 arm64|i386 [OUT] [CMake arguments...]"}
shift
case "$arch" in
  arm64) toolchain=aarch64-linux-gnu ;;
  i386) toolchain=i686-linux-gnu ;;
  *) echo "$0: unknown architecture $arch (known: arm64, i386)" >&2; exit 2 ;;
esac
out=${1:-"$root/build-$arch"}
shift || true
# A sourced workspace of this machine would offer its own packages and libraries to the target's
# build and tests.
unset AMENT_PREFIX_PATH CMAKE_PREFIX_PATH COLCON_PREFIX_PATH LD_LIBRARY_PATH PYTHONPATH

# skipped_cases: "skipped NAME: REASON" for every GoogleTest case of the run that was skipped (the
# last line of GoogleTest's message) and every ctest test that skipped itself (its SKIPPED line).
skipped_cases() {
  /usr/bin/python3 - "$out" <<'PYTHON'
import glob
import sys
import xml.etree.ElementTree as ElementTree
out = sys.argv[1]
for path in sorted(glob.glob(out + '/build/*/test_results/*/*.gtest.xml')):
    for case in ElementTree.parse(path).iter('testcase'):
        skipped = case.find('skipped')
        if skipped is not None:
            reason = skipped.get('message', '').splitlines()[-1:] or ['']
            print('skipped %s.%s: %s' % (case.get('classname'), case.get('name'), reason[0]))
for path in sorted(glob.glob(out + '/build/*/Testing/*/Test.xml')):
    for test in ElementTree.parse(path).iter('Test'):
        if test.get('Status') == 'notrun':
            output = test.findtext('Results/Measurement/Value') or ''
            reasons = [line[len('SKIPPED: '):] for line in output.splitlines()
                       if line.startswith('SKIPPED: ')] or ['']
            print('skipped %s: %s' % (test.findtext('Name'), reasons[-1]))
PYTHON
}

"$root/scripts/install-deps.sh" --arch "$arch"
status=0
"$root/scripts/test.sh" "$out" \
  --cmake-args "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/toolchains/$toolchain.cmake" "$@" || status=$?
skipped=$(skipped_cases)
echo "${skipped:-no test case skipped on $arch}"
exit "$status"
