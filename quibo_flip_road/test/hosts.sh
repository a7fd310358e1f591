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

# What the tests of the road across hosts share, sourced by each before it does anything: a
# process namespace of their own, the removal of what dead runs left, their clean-up, skip and
# failure lines, and the first namespace, the hub, whose making shows that the machine allows
# network namespaces. The sourcing test sets test_name (for its lines) before it sources this
# file; then hub (the hub's name) and work (its folder, made by make_work), and adds to the arrays
# namespaces and pids what it makes and starts. Its names start with quibo-<kind>-<run_id>.

namespaces=()
pids=()

# remove_dead_runs: removes what runs of these tests that no longer live left behind: their
# network namespaces with every process in them, and their work folders. A run is named by the
# process id of its script; it is dead when no such script runs under that id.
remove_dead_runs() {
  local path base id pid
  for path in /run/netns/quibo-faults-* /run/netns/quibo-hosts-* \
    "${TMPDIR:-/tmp}"/quibo-faults-* "${TMPDIR:-/tmp}"/quibo-hosts-*; do
    [[ -e $path ]] || continue
    base=${path##*/}
    id=${base#quibo-*-}
    id=${id%%[!0-9]*}
    [[ -n $id ]] || continue
    tr '\0' ' ' 2>/dev/null <"/proc/$id/cmdline" | grep -qE '(faults|multi_host)\.sh' && continue
    if [[ $path == /run/netns/* ]]; then
      for pid in $(ip netns pids "$base" 2>/dev/null); do
        kill -9 "$pid" 2>/dev/null
      done
      ip netns delete "$base" 2>/dev/null
    else
      rm -rf "$path"
    fi
  done
}

# The run goes on in a process namespace and a mount namespace of its own, where it is the first
# process: whatever it starts, also the daemons that leave its process group, ends with it. Killed
# with SIGKILL, unshare sends it SIGTERM, on which it cleans up; the kernel kills the rest of the
# namespace once it has gone, and its network namespaces' mounts go with the mount namespace.
if [[ -z ${QUIBO_HOSTS_RUN:-} && $(id -u) -eq 0 ]]; then
  remove_dead_runs
  if unshare --pid --fork --mount-proc true 2>/dev/null; then
    QUIBO_HOSTS_RUN=$$ exec unshare --pid --fork --mount-proc --kill-child=SIGTERM -- \
      bash "$0" "$@"
  fi
fi
# The id of the run in the names of what it makes: its process id as it was started.
run_id=${QUIBO_HOSTS_RUN:-$$}

# make_work PREFIX: makes the run's work folder, named after PREFIX, into work.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || fail "cannot make a work folder"
}

# cleanup: ends the processes started and every process in the namespaces, deletes the namespaces
# with their links, bridges, taps and nftables tables, and the work folder; on exit, whatever
# ended the test, also an interrupt.
cleanup() {
  local pid ns
  trap - EXIT INT TERM HUP
  for pid in "${pids[@]}"; do
    kill -9 "$pid" 2>/dev/null
  done
  for ns in "${namespaces[@]}"; do
    for pid in $(ip netns pids "$ns" 2>/dev/null); do
      kill -9 "$pid" 2>/dev/null
    done
  done
  { wait; } 2>/dev/null
  for ns in "${namespaces[@]}"; do
    ip netns delete "$ns" 2>/dev/null
  done
  [[ -z ${work:-} ]] || rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "$test_name: interrupted" >&2; exit 1' INT TERM HUP

# skip <reason>: the one line of a skipped test on stdout, exit status 77.
skip() {
  echo "SKIPPED: $*"
  exit 77
}

# fail <reason>: the one line of a failure on stderr, exit status 1.
fail() {
  echo "$test_name: $*" >&2
  exit 1
}

# make_hub: skips unless Fast DDS can send over UDP here, this is root and the machine allows
# making and entering network namespaces; then the hub namespace exists, in namespaces.
make_hub() {
  # The road is UDP only; QUIBO_FASTDDS_UDP_UNSUPPORTED says why Fast DDS cannot send over it.
  [[ -z ${QUIBO_FASTDDS_UDP_UNSUPPORTED:-} ]] || skip "$QUIBO_FASTDDS_UDP_UNSUPPORTED"
  [[ $(id -u) -eq 0 ]] || skip "creating network namespaces needs root"
  command -v ip >/dev/null || skip "the ip command (iproute2) is missing"
  ip netns add "$hub" 2>/dev/null || skip "this machine does not allow network namespaces"
  namespaces+=("$hub")
  ip netns exec "$hub" true 2>/dev/null ||
    skip "this machine does not allow entering a network namespace"
}
