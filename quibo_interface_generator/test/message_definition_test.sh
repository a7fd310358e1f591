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

# The message definition that a package's build accepts: comments and blank lines only, with
# every line end of Python's str.splitlines(). Checks a table of definitions with the check itself,
# under the package's own cmake_minimum_required() and so its policies (CMake's old ones read a
# NUL as the end of the file), then configures a scratch copy of the package whose msg/Flip.msg
# declares a field, which must fail with the one message that names file and line.
# Usage: message_definition_test.sh GENERATOR_CMAKE_DIR PACKAGE_SOURCE_DIR
set -uo pipefail
cmake_dir=$1
package_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A signal ends the script once its one child, cmake in the foreground, has ended: the folder goes
# only after cmake no longer writes into it.
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
failures=0
refusal="these packages define the field-less Flip only"

# configure <cmake arguments...>: runs cmake; its output with every run of blanks and line ends
# made one space (CMake wraps its messages) in out, its status in status.
configure() {
  out=$(cmake "$@" 2>&1 | tr -s ' \n' '  ')
  status=${PIPESTATUS[0]}
}

{
  grep -m1 '^cmake_minimum_required(' "$package_dir/CMakeLists.txt"
  echo "include(\"$cmake_dir/QuiboMessageDefinition.cmake\")"
  echo "quibo_check_message_definition(\"$work/Flip.msg\")"
} >"$work/check.cmake"

# check <what the definition is> <status> <text that the output must hold>: checks Flip.msg.
check() {
  configure -P "$work/check.cmake"
  if [[ $status -ne $2 || $out != *"$3"* ]]; then
    echo "FAIL: definition $1: status $status (expected $2)"
    echo "$out"
    failures=$((failures + 1))
  fi
}

# expect <definition (printf format)> <status> <text that the output must hold>
expect() {
  printf -- "$1" >"$work/Flip.msg"
  check "'$1'" "$2" "$3"
}
file="$work/Flip.msg"
expect '' 0 ''
expect '# a comment\n\n   # indented; with a semicolon [and brackets]\n\t \r\n# last, no newline' 0 ''
expect '# ends\r\n# of\r# every\v# kind\f\034\035\036\302\205\342\200\250\342\200\251' 0 ''
expect 'int32 x\n' 1 "$file:1: 'int32 x': $refusal"
expect '# comment\n\n  bool flag  # trailing comment\n' 1 "$file:3: 'bool flag # trailing"
expect '# constant\nint8 ON=1' 1 "$file:2: 'int8 ON=1': $refusal"
expect '---\n' 1 "$file:1: '---': $refusal"
# A field behind each character that ends a line for the ROS 2 tools; CR LF is one line end.
expect '# a\rint32 x\r' 1 "$file:2: 'int32 x': $refusal"
expect '# a\r\n# b\r\nint32 x\r\n' 1 "$file:3: 'int32 x': $refusal"
expect '# a\vint32 x' 1 "$file:2: 'int32 x': $refusal"
expect '# a\fint32 x' 1 "$file:2: 'int32 x': $refusal"
expect '# a\034int32 x' 1 "$file:2: 'int32 x': $refusal"
expect '# a\035int32 x' 1 "$file:2: 'int32 x': $refusal"
expect '# a\036int32 x' 1 "$file:2: 'int32 x': $refusal"
expect '# a\302\205int32 x' 1 "$file:2: 'int32 x': $refusal"
expect '# a\342\200\250int32 x' 1 "$file:2: 'int32 x': $refusal"
expect '# a\342\200\251int32 x' 1 "$file:2: 'int32 x': $refusal"
# Bytes named rather than shown: a byte order mark, and a NUL before or inside a field.
expect '\357\273\277# comment\n' 1 "$file:1: the file begins with a UTF-8 byte order mark"
expect '\000int32 x' 1 "$file:1: a NUL byte"
expect '# a\r\n# b\000\nint32 x' 1 "$file:2: a NUL byte"
# A field after a mebibyte of blank lines and one after 100000 comment lines, at the right line.
{ head -c 1048576 /dev/zero | tr '\0' '\n'; echo 'int32 x'; } >"$work/Flip.msg"
check "of 1 MiB of blank lines and a field" 1 "$file:1048577: 'int32 x': $refusal"
{ yes '# comment' | head -n 100000; echo 'int32 x'; } >"$work/Flip.msg"
check "of 100000 comment lines and a field" 1 "$file:100001: 'int32 x': $refusal"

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
