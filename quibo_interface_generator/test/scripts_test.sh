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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/copy/scripts" "$work/bin"
cp "$repository"/scripts/*.sh "$work/copy/scripts/"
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
[[ $failures -eq 0 ]] && echo "every script answered as expected"
exit $((failures > 0))
