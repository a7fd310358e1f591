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

# The message definition that a package's build accepts: comments and blank lines only. Checks a
# table of definitions with the check itself, then configures a scratch copy of the package whose
# msg/Flip.msg declares a field, which must fail with the one message that names file and line.
# Usage: message_definition_test.sh GENERATOR_CMAKE_DIR PACKAGE_SOURCE_DIR
set -uo pipefail
cmake_dir=$1
package_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
refusal="these packages define the field-less Flip only"

# configure <cmake arguments...>: runs cmake; its output with every run of blanks and line ends
# made one space (CMake wraps its messages) in out, its status in status.
configure() {
  out=$(cmake "$@" 2>&1 | tr -s ' \n' '  ')
  status=${PIPESTATUS[0]}
}

# expect <definition (printf format)> <status> <text that the output must hold>
expect() {
  printf -- "$1" >"$work/Flip.msg"
  configure -DQUIBO_MESSAGE_FILE="$work/Flip.msg" -P "$cmake_dir/QuiboMessageDefinition.cmake"
  if [[ $status -ne $2 || $out != *"$3"* ]]; then
    echo "FAIL: definition '$1': status $status (expected $2)"
    echo "$out"
    failures=$((failures + 1))
  fi
}
expect '' 0 ''
expect '# a comment\n\n   # indented; with a semicolon\n\t \r\n# last, no newline' 0 ''
expect 'int32 x\n' 1 "$work/Flip.msg:1: 'int32 x': $refusal"
expect '# comment\n\n  bool flag  # trailing comment\n' 1 "$work/Flip.msg:3: 'bool flag # trailing"
expect '# constant\nint8 ON=1' 1 "$work/Flip.msg:2: 'int8 ON=1': $refusal"
expect '---\n' 1 "$work/Flip.msg:1: '---': $refusal"

# The whole package, as a user who edits its definition builds it.
mkdir -p "$work/package"
cp -R "$package_dir/CMakeLists.txt" "$package_dir/package.xml" "$package_dir/msg" "$work/package/"
printf '# Flip with a field\nint32 x\n' >"$work/package/msg/Flip.msg"
configure -S "$work/package" -B "$work/build" -Dquibo_interface_generator_DIR="$cmake_dir"
errors=$(grep -o 'CMake Error' <<<"$out" | wc -l)
if [[ $status -eq 0 || $errors -ne 1 || $out != *"$work/package/msg/Flip.msg:2: 'int32 x': $refusal"* ]]
then
  echo "FAIL: the package configured with a field: status $status, $errors errors"
  echo "$out"
  failures=$((failures + 1))
fi
[[ $failures -eq 0 ]] && echo "every definition was taken or refused as expected"
exit $((failures > 0))
