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

# Lists an install tree, one line a file or link below the folder, sorted by path: its SHA-256
# (a link: its target), its permissions and its path. Given two folders, compares their listings,
# prints the lines that differ and fails when any do: the check that a change of the build leaves
# what it installs as it was. Files that the build itself writes (libraries, compiled Python) may
# differ from build to build; compare two installs into the same folder.
# Usage: scripts/install-tree.sh FOLDER [OTHER]
set -euo pipefail
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
# --help: the usage above, and nothing else done.
[[ ${1:-} != -h && ${1:-} != --help ]] || { sed -n '/^# Usage:/,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0; }
usage() {
  echo "usage: $0 FOLDER [OTHER]: $1" >&2
  exit 2
}
[[ $# -ge 1 && $# -le 2 ]] || usage "one or two folders"
for folder in "$@"; do
  [[ -d $folder ]] || usage "no folder $folder"
done

listing() {  # listing <folder>: the lines of the folder's files and links
  (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort |
    while IFS= read -r path; do
      if [[ -L $path ]]; then
        content="-> $(readlink "$path")"
      else
        content=$(sha256sum <"$path" | cut -d' ' -f1)
      fi
      echo "$content $(stat -c %a "$path") $path"
    done)
}

if [[ $# -eq 1 ]]; then
  listing "$1"
  exit 0
fi
diff <(listing "$1") <(listing "$2")
