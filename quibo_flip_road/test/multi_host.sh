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

# The road across hosts: one publisher and several subscribers, each in a network namespace of its
# own, joined by veth pairs to a bridge in one more namespace. The addresses (10.231.0.0/24) exist
# only inside these namespaces, so no traffic leaves them; every process is told all of them with
# --peer, and every subscriber must receive every message, for each package.
# Usage: multi_host.sh BIN_DIR [SUBSCRIBERS] [COUNT] [PACKAGE...]
# Exit status 0 on success, 1 on a failure (its reason on stderr), 77 when the machine does not
# allow network namespaces (one line on stdout says why).
set -uo pipefail

test_name=multi_host
source "$(dirname "${BASH_SOURCE[0]}")/hosts.sh"

bin=$1
subscribers=${2:-8}
count=${3:-100000}
shift $(($# < 3 ? $# : 3))
packages=("$@")
[[ ${#packages[@]} -gt 0 ]] || packages=(quibo_msg quibo_turtlesim_controller)

# Every wait of a program is bounded by these; the outer limit catches a hang in Fast DDS.
timeouts=(--peer-timeout 30 --timeout 20)
limit=180

name=quibo-hosts-$run_id
hub=$name-hub
host_pid=()
make_work "$name"

# ---- The network: a bridge in the hub namespace, one namespace per host ---------------------

make_hub
ip -n "$hub" link add bridge type bridge || fail "cannot create a bridge"
ip -n "$hub" link set bridge up

# host_address INDEX: the address of host INDEX (0 the publisher, then the subscribers).
host_address() {
  echo "10.231.0.$(($1 + 1))"
}

peers=()
for ((i = 0; i <= subscribers; ++i)); do
  ns=$name-$i
  ip netns add "$ns" || fail "cannot create the namespace $ns"
  namespaces+=("$ns")
  # The pair is made inside the hub, its far end moved straight into the host's namespace.
  ip -n "$hub" link add "port$i" type veth peer name eth0 netns "$ns" ||
    fail "cannot create a veth pair for $ns"
  ip -n "$hub" link set "port$i" master bridge up
  ip -n "$ns" addr add "$(host_address "$i")/24" dev eth0
  ip -n "$ns" link set eth0 up
  ip -n "$ns" link set lo up
  peers+=(--peer "$(host_address "$i")")
done

# ---- The road over it --------------------------------------------------------------------

# on_host INDEX PROGRAM ARGS...: runs the program in the namespace of host INDEX, in the
# background, its output into $work/INDEX.out and .err.
on_host() {
  local index=$1 program=$2
  shift 2
  ip netns exec "$name-$index" timeout --kill-after=5 "$limit" "$bin/$program" "$@" \
    >"$work/$index.out" 2>"$work/$index.err" &
  pids+=($!)
  host_pid[$index]=$!
}

# run_package PACKAGE: every subscriber must exit 0 with all messages, and the publisher too.
run_package() {
  local package=$1 i status failed=0
  host_pid=()
  local common=(--package "$package" --count "$count" --topic "hosts_$package" "${peers[@]}"
    "${timeouts[@]}")
  pids=()
  for ((i = 1; i <= subscribers; ++i)); do
    on_host "$i" quibo_flip_subscriber "${common[@]}"
  done
  on_host 0 quibo_flip_publisher "${common[@]}" --subscribers "$subscribers"
  for ((i = 0; i <= subscribers; ++i)); do
    wait "${host_pid[$i]}"
    status=$?
    if [[ $status -ne 0 ]]; then
      echo "$package, host $i ($(host_address "$i")): status $status:" \
        "$(head -n1 "$work/$i.err")" >&2
      failed=1
    fi
  done
  pids=()
  [[ $failed -eq 0 ]] || return 1
  for ((i = 1; i <= subscribers; ++i)); do
    grep -q "received $count of $count Flip messages" "$work/$i.out" ||
      fail "$package: subscriber $i did not report all $count messages: $(cat "$work/$i.out")"
  done
  echo "$package: $subscribers subscribers on $subscribers hosts each received $count of" \
    "$count; $(head -n1 "$work/0.out" | sed 's/.* over udp //')"
}

result=0
for package in "${packages[@]}"; do
  run_package "$package" || result=1
done
exit $result
