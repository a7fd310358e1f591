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

# The command lines of the repository's scripts: every script under scripts/ answers --help with
# its usage and exit 0 and does nothing else, and a bad command line is refused with the usage
# line and exit 2 before anything is built or installed. The scripts run from a copy of their
# folder, where whatever they built would show, with stand-ins of dpkg, dpkg-query, apt-get and
# sudo first on PATH for install-deps.sh (the one script that keeps the caller's PATH): every
# package counts as installed, and any call that would change the machine is noted.
# Usage: scripts_test.sh REPOSITORY
set -uo pipefail
repository=${1:?usage: scripts_test.sh REPOSITORY}
source "$repository/scripts/work_folder.bash" "$@"
mkdir -p "$work/copy/scripts" "$work/bin"
cp "$repository"/scripts/*.sh "$repository"/scripts/*.bash "$work/copy/scripts/"
cat >"$work/bin/dpkg" <<STANDIN
#!/bin/sh
case "\$1" in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) ;;
  *) echo "dpkg \$*" >>"$work/calls" ;;
esac
STANDIN
printf '#!/bin/sh\nprintf "amd64 installed\\ni386 installed\\narm64 installed\\n"\n' \
  >"$work/bin/dpkg-query"
for command in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$command" "$work" >"$work/bin/$command"
done
chmod +x "$work/bin"/*

failures=0
# expect <script and arguments> <status> <text that stdout or stderr must hold>: runs the script
# in the copy and checks its status, the text, that it called nothing that changes the machine,
# and that it left nothing beside the scripts.
expect() {
  local command=$1 status=$2 text=$3 out
  out=$(cd "$work/copy" && PATH="$work/bin:$PATH" bash $command 2>&1)
  local got=$?
  local left
  left=$(ls -A "$work/copy")
  if [[ $got -ne $status || $out != *"$text"* || -e $work/calls || $left != scripts ]]; then
    echo "FAIL: $command: status $got (expected $status), left: $left"
    echo "$out"
    [[ -e $work/calls ]] && sed 's/^/  called: /' "$work/calls"
    rm -f "$work/calls"
    find "$work/copy" -mindepth 1 -maxdepth 1 ! -name scripts -exec rm -rf {} +
    failures=$((failures + 1))
  fi
}

for path in "$work"/copy/scripts/*.sh; do
  name=$(basename "$path")
  expect "scripts/$name --help" 0 "Usage: scripts/$name "
done
cases=(
  # script and arguments | status | text
  "scripts/install-deps.sh --arch bogus|2|unsupported architecture bogus (supported: amd64,"
  "scripts/install-deps.sh --arch Amd64|2|unsupported architecture Amd64"
  "scripts/install-deps.sh --arch=bogus|2|usage: scripts/install-deps.sh [--arch ARCH]"
  "scripts/install-deps.sh --arch|2|missing value of --arch"
  "scripts/install-deps.sh --bogus|2|unknown argument --bogus"
  "scripts/install-deps.sh --arch arm64 extra|2|unknown argument extra"
  "scripts/install-deps.sh --arch=arm64|0|"
  "scripts/install-deps.sh --dev-tools --arch i386|0|"
  "scripts/demo.sh --count|2|usage: scripts/demo.sh [COUNT]"
  "scripts/demo.sh 0|2|usage: scripts/demo.sh [COUNT]"
  "scripts/demo.sh 10 20|2|usage: scripts/demo.sh [COUNT]"
)
for row in "${cases[@]}"; do
  IFS='|' read -r command status text <<<"$row"
  expect "$command" "$status" "$text"
done

# A script stopped by SIGTERM while its build tool writes into its work folder: it stops the tool
# and waits until it is gone before it removes the folder, and exits 143. The tool's stand-in
# writes on for half a second after its own SIGTERM, as cmake does; the script makes its folder
# in a TMPDIR of the test's own, where the stand-in finds it.
cat >"$work/bin/writer" <<STANDIN
#!/usr/bin/env bash
folder=\$(echo "$work"/tmp/tmp.*)
trap 'for i in 1 2 3 4 5; do touch "\$folder/late.\$i"; sleep 0.1; done; exit 1' TERM
echo \$\$ >"$work/writer.pid"
while :; do touch "\$folder/written"; sleep 0.1; done
STANDIN
chmod +x "$work/bin/writer"
ln -s writer "$work/bin/cmake"
mkdir -p "$work/underlay" "$work/tmp"
echo "colcon() { \"$work/bin/writer\"; }" >"$work/underlay/setup.bash"
terminations=(
  # script and arguments (run in the copy, or from the repository)
  "scripts/build-bench.sh 1 $work/underlay"
  "$repository/examples/cmake_consumer/run.sh"
)
for command in "${terminations[@]}"; do
  rm -f "$work/writer.pid"
  (cd "$work/copy" && TMPDIR="$work/tmp" PATH="$work/bin:$PATH" exec bash $command >/dev/null 2>&1) &
  script=$!
  while [[ ! -s $work/writer.pid ]] && kill -0 "$script" 2>/dev/null; do
    sleep 0.1
  done
  kill -TERM "$script"
  wait "$script"
  status=$?
  writer=$(cat "$work/writer.pid" 2>/dev/null)
  left=$(ls -A "$work/tmp")
  if [[ -z $writer || $status -ne 143 || -n $left ]] || kill -0 "$writer" 2>/dev/null; then
    echo "FAIL: $command under SIGTERM: status $status (expected 143), writer ${writer:-never ran}" \
      "$(kill -0 "$writer" 2>/dev/null && echo "still running"), left in TMPDIR: $left"
    [[ -n $writer ]] && kill -KILL "$writer" 2>/dev/null
    rm -rf "${work:?}"/tmp/*
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] && echo "every script answered as expected"
exit $((failures > 0))
