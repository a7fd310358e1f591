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

# What the tests of the road across hosts share, sourced by each: their clean-up, skip and failure
# lines, and the first namespace, the hub, whose making shows that the machine allows network
# namespaces. The sourcing test sets test_name (for its lines), hub (the hub's name), work (its
# folder) and the arrays namespaces and pids (what it made and started), before it makes any.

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
  rm -rf "$work"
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
