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

# A script's work folder, removed only once every process that the script started is gone.
# Usage, in a script after its command line is checked:
#   [work_folder_template=<mktemp template>] [work_folder_keep=1]
#   source "<repository>/scripts/work_folder.bash" "$@"
# The first time, it makes the folder (mktemp -d, from the template if given) and runs the script
# again, with the same arguments, in a process group of its own; when that run ends, or on SIGTERM,
# SIGINT or SIGHUP, it stops the whole group, waits until the group is empty and only then removes
# the folder (unless work_folder_keep is set), and exits with the run's status (128 + the signal's
# number after a signal). A child that outlived the script would otherwise write on into the
# folder while it is removed. In the run itself it sets work to the folder and returns.
if [[ ${QUIBO_WORK_PARENT:-} == "$PPID" && -n ${QUIBO_WORK:-} ]]; then
  work=$QUIBO_WORK
  unset QUIBO_WORK QUIBO_WORK_PARENT
  return 0
fi

# _work_folder_end <status>: stops the run's group, waits until it is empty, removes the folder.
_work_folder_end() {
  trap - TERM INT HUP
  kill -TERM -- "-$_work_group" 2>/dev/null || true
  while kill -0 -- "-$_work_group" 2>/dev/null; do
    sleep 0.1
  done
  [[ -n ${work_folder_keep:-} ]] || rm -rf "$QUIBO_WORK"
  exit "$1"
}

QUIBO_WORK=$(mktemp -d ${work_folder_template:+"$work_folder_template"})
export QUIBO_WORK
export QUIBO_WORK_PARENT=$$
trap '_work_folder_end 143' TERM
trap '_work_folder_end 130' INT
trap '_work_folder_end 129' HUP
set -m
bash "${BASH_SOURCE[1]}" "$@" &
_work_group=$!
set +m
_work_status=0
wait "$_work_group" || _work_status=$?
_work_folder_end "$_work_status"
