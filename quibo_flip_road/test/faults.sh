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

# The road across hosts through a bad network: one publisher and 7 subscribers, each in a network
# namespace of its own, over UDP with --peer, while faults are set on the links and cleared again
# during the run: packet loss (nftables, 10% and 30%), delay and jitter (50 ms +- 20 ms on every
# link, a vde_switch and a wirefilter between two tap devices per link), a partition of one
# subscriber (5 s, and one longer than --timeout), a subscriber killed with SIGKILL (the publisher
# goes on with the others), and loss under best_effort. The addresses (10.232.0.0/24) exist only inside these namespaces. Prints a table
# of figures per case.
# Usage: faults.sh BIN_DIR [COUNT]
# Exit status 0 when every case held, 1 on a failure (its reason on stderr), 77 when the machine
# lacks network namespaces, nftables or the vde tools (one line on stdout says why).
set -uo pipefail

test_name=faults
source "$(dirname "${BASH_SOURCE[0]}")/hosts.sh"

bin=$1
count=${2:-10000}
subscribers=7
# Every wait of a program is bounded by --timeout; lost hosts count as gone after 3/4 of it.
timeout=10
limit=120

name=quibo-faults-$run_id
hub=$name-hub
make_work "$name"

# ---- What the machine must offer ---------------------------------------------------------

for tool in nft vde_switch wirefilter unixterm; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
done
make_hub
ip netns exec "$hub" nft list tables >/dev/null 2>&1 ||
  skip "nftables does not work in a network namespace here"
ip -n "$hub" tuntap add probe mode tap 2>/dev/null || skip "this machine cannot make tap devices"
ip -n "$hub" link delete probe

# ---- The network -------------------------------------------------------------------------
# A bridge "hubbr" in the hub namespace. Host i (0 the publisher, then the subscribers) has its
# own namespace, joined by a veth pair whose hub end sits on a bridge of its own with the tap
# "ta<i>"; vde_switch serves that tap, and wirefilter carries its frames, delayed when asked, to
# the tap "tb<i>" on hubbr. Each host has a table of nftables rules for loss and partitions.

host_address() {  # host_address INDEX
  echo "10.232.0.$(($1 + 1))"
}
host_mac() {  # host_mac INDEX
  printf '02:51:00:00:00:%02x' "$(($1 + 1))"
}
host() {  # host INDEX: the namespace of host INDEX
  echo "$name-$1"
}

ip -n "$hub" link add hubbr type bridge || fail "cannot create a bridge"
ip -n "$hub" link set hubbr up
peers=()
for ((i = 0; i <= subscribers; ++i)); do
  ns=$(host "$i")
  ip netns add "$ns" || fail "cannot create the namespace $ns"
  namespaces+=("$ns")
  ip -n "$hub" link add "port$i" type veth peer name eth0 netns "$ns" ||
    fail "cannot create a veth pair for $ns"
  ip -n "$ns" link set eth0 address "$(host_mac "$i")"
  ip -n "$ns" addr add "$(host_address "$i")/24" dev eth0
  ip -n "$ns" link set eth0 up
  ip -n "$ns" link set lo up
  ip -n "$hub" link add "link$i" type bridge
  ip -n "$hub" tuntap add "ta$i" mode tap
  ip -n "$hub" tuntap add "tb$i" mode tap
  # Deep queues: a burst waits for the user-space switch and filter instead of being dropped.
  ip -n "$hub" link set "ta$i" txqueuelen 20000
  ip -n "$hub" link set "tb$i" txqueuelen 20000
  ip -n "$hub" link set "port$i" master "link$i" up
  ip -n "$hub" link set "ta$i" master "link$i" up
  ip -n "$hub" link set "tb$i" master hubbr up
  ip -n "$hub" link set "link$i" up
  ip netns exec "$hub" vde_switch --daemon --hub --tap "ta$i" --sock "$work/switch$i" \
    --pidfile "$work/switch$i.pid" </dev/null >"$work/switch$i.log" 2>&1 ||
    fail "vde_switch did not start for host $i: $(cat "$work/switch$i.log")"
  ip netns exec "$hub" setsid -f sh -c \
    "sleep infinity | exec wirefilter -v '$work/switch$i:tap://tb$i' -M '$work/filter$i'" \
    </dev/null >"$work/filter$i.log" 2>&1
  ip netns exec "$ns" nft -f - <<NFT || fail "cannot load the nftables table of host $i"
table inet quibo_faults {
  chain in { type filter hook input priority 0; policy accept; }
  chain out { type filter hook output priority 0; policy accept; }
}
NFT
  peers+=(--peer "$(host_address "$i")")
done
# Static neighbours: no ARP lost to the faults or slowed by a busy machine.
for ((i = 0; i <= subscribers; ++i)); do
  for ((j = 0; j <= subscribers; ++j)); do
    [[ $i -eq $j ]] || ip -n "$(host "$i")" neigh replace "$(host_address "$j")" \
      lladdr "$(host_mac "$j")" dev eth0 nud permanent
  done
done
# Each filter makes its socket once it runs, which a loaded machine may delay for seconds.
for ((i = 0; i <= subscribers; ++i)); do
  for ((deadline = SECONDS + limit; SECONDS < deadline; )); do
    [[ -S $work/filter$i ]] && break
    sleep 0.1
  done
  [[ -S $work/filter$i ]] || fail "wirefilter did not start for host $i: $(cat "$work/filter$i.log")"
done

# ---- Faults --------------------------------------------------------------------------------

# delay_all MS+JITTER: sets the delay of every link (0: none).
delay_all() {
  local i
  for ((i = 0; i <= subscribers; ++i)); do
    (echo "delay $1"; sleep 0.1) | unixterm "$work/filter$i" >/dev/null 2>&1 ||
      fail "cannot set the delay of host $i"
  done
}

# drop HOST PERCENT: host HOST drops PERCENT% of the packets it sends and receives on its link,
# counted; 100 is a partition.
drop() {
  local ns
  ns=$(host "$1")
  if [[ $2 -ge 100 ]]; then
    ip netns exec "$ns" nft add rule inet quibo_faults in iifname eth0 counter drop
    ip netns exec "$ns" nft add rule inet quibo_faults out oifname eth0 counter drop
  else
    ip netns exec "$ns" nft add rule inet quibo_faults in iifname eth0 \
      numgen random mod 100 '<' "$2" counter drop
    ip netns exec "$ns" nft add rule inet quibo_faults out oifname eth0 \
      numgen random mod 100 '<' "$2" counter drop
  fi
}

# dropped HOST CHAIN: the packets that the rules of the chain (in, out) of host HOST dropped.
dropped() {
  ip netns exec "$(host "$1")" nft list chain inet quibo_faults "$2" |
    awk '{ for (i = 1; i < NF; ++i) if ($i == "packets") sum += $(i + 1) } END { print sum + 0 }'
}

# heal HOST: removes the rules of host HOST; what they dropped is added to $work/dropped.HOST.
heal() {
  local ns
  ns=$(host "$1")
  echo $(($(dropped "$1" in) + $(cat "$work/dropped.$1" 2>/dev/null || echo 0))) \
    >"$work/dropped.$1"
  ip netns exec "$ns" nft flush chain inet quibo_faults in
  ip netns exec "$ns" nft flush chain inet quibo_faults out
}

# udp_errors HOST FIELD: the count of the UDP statistic FIELD (RcvbufErrors, SndbufErrors) in host
# HOST's namespace: datagrams that a full socket buffer dropped.
udp_errors() {
  ip netns exec "$(host "$1")" awk -v field="$2" '/^Udp:/ {
      if (!names) { for (i = 2; i <= NF; ++i) if ($i == field) at = i; names = 1 }
      else print $at
    }' /proc/net/snmp
}

# tap_drops HOST: the frames that the taps of host HOST's link dropped on their way to the switch
# or the filter (a queue full).
tap_drops() {
  ip netns exec "$hub" cat "/sys/class/net/ta$1/statistics/tx_dropped" \
    "/sys/class/net/tb$1/statistics/tx_dropped" | awk '{ sum += $1 } END { print sum + 0 }'
}

# ---- Runs ----------------------------------------------------------------------------------

# on_host INDEX PROGRAM ARGS...: runs the program in host INDEX's namespace in the background, its
# output into $work/INDEX.out and .err, its exit status into $work/INDEX.status.
on_host() {
  local index=$1 program=$2
  shift 2
  rm -f "$work/$index.status"
  ip netns exec "$(host "$index")" sh -c \
    'timeout --kill-after=5 "$0" "$@"; echo $? >"'"$work/$index.status"'"' \
    "$limit" "$bin/$program" "$@" >"$work/$index.out" 2>"$work/$index.err" &
  pids+=($!)
  host_pid[$index]=$!
}

# status INDEX: the exit status of host INDEX's program.
status() {
  cat "$work/$1.status" 2>/dev/null || echo "none"
}

# ended INDEX: how host INDEX's program ended, for a failure's line: the program, its exit status
# and the first line of its stderr; or that it still runs.
ended() {
  local who=publisher first
  [[ $1 -eq 0 ]] || who="subscriber $1"
  [[ -e $work/$1.status ]] || { echo "$who still running"; return; }
  first=$(head -n1 "$work/$1.err")
  echo "$who status $(status "$1"): ${first:-nothing on stderr}"
}

# start_run PACKAGE COUNT ARGS...: starts the subscribers, then the publisher with ARGS and its
# progress line in $work/progress.
start_run() {
  local package=$1 n=$2 i
  shift 2
  host_pid=()
  rm -f "$work"/dropped.* "$work/progress"
  local common=(--package "$package" --count "$n" --topic "faults_$package" "${peers[@]}"
    --peer-timeout 30 --timeout "$timeout")
  for ((i = 1; i <= subscribers; ++i)); do
    on_host "$i" quibo_flip_subscriber "${common[@]}"
  done
  on_host 0 quibo_flip_publisher "${common[@]}" --subscribers "$subscribers" \
    --progress-file "$work/progress" "$@"
  started=$(date +%s.%N)
}

# wait_until_sent N: waits (at most the limit) until the publisher has sent at least N messages,
# from its progress file.
wait_until_sent() {
  local deadline=$((SECONDS + limit)) sent
  while [[ $SECONDS -lt $deadline ]]; do
    sent=$(sed -n 's/.*: sent \([0-9]*\) of.*/\1/p' "$work/progress" 2>/dev/null)
    [[ -n $sent && $sent -ge $1 ]] && return 0
    [[ -e $work/0.status ]] && return 0
    sleep 0.1
  done
  return 1
}

# note_shm_files: adds to $work/shm the files in /dev/shm that the run's programs have open or
# mapped now.
note_shm_files() {
  local ns pid
  for ns in "${namespaces[@]}"; do
    for pid in $(ip netns pids "$ns" 2>/dev/null); do
      { grep -o ' /dev/shm/[^ ]*$' "/proc/$pid/maps" | sed 's/^ //'
        ls -l "/proc/$pid/fd" | grep -o '/dev/shm/[^ ]*$'; } 2>/dev/null
    done
  done | sort -u >>"$work/shm"
}

# finish_run: waits for every program of the run; elapsed: the publisher's seconds. Fails when a
# file in /dev/shm that the run had open is left.
finish_run() {
  local i file
  note_shm_files
  wait "${host_pid[0]}" 2>/dev/null
  elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  for ((i = 1; i <= subscribers; ++i)); do
    wait "${host_pid[$i]}" 2>/dev/null
  done
  pids=()
  while read -r file; do
    [[ ! -e $file ]] || fail "the run left $file in /dev/shm"
  done < <(sort -u "$work/shm" 2>/dev/null)
}

# The figures of a case: one line of the table.
rows=()
row() {  # row CASE PACKAGE MESSAGES DUPLICATES GAPS
  local retried
  retried=$(sed -n 's/.*(\([0-9]*\) writes retried).*/\1/p' "$work/0.out")
  rows+=("$(printf '| %s | %s | %s | %s s | %s | %s | %s | %s |' "$1" "$2" "$3" "$elapsed" \
    "$(awk -v n="$count" -v t="$elapsed" 'BEGIN { printf "%d", (t > 0 ? n / t : 0) }')" "$4" \
    "$5" "${retried:-none}")")
}

# order_figures: sums, over the subscribers, the duplicates and the gaps of their order lines.
order_figures() {
  cat "$work"/[1-9].out | awk '/^  order: / {
      for (i = 1; i <= NF; ++i) {
        if ($(i + 1) ~ /^duplicate/) d += $i
        if ($(i + 1) ~ /^gap/) g += $i
      }
    } END { printf "%d %d\n", d, g }'
}

# expect_every_message CASE: the publisher and every subscriber succeeded, and each subscriber
# received every message once, in the writer's order.
expect_every_message() {
  local i
  [[ $(status 0) -eq 0 ]] || fail "$1: $(ended 0)"
  for ((i = 1; i <= subscribers; ++i)); do
    [[ $(status "$i") -eq 0 ]] || fail "$1: $(ended "$i")"
    grep -q "received $count of $count Flip messages" "$work/$i.out" ||
      fail "$1: subscriber $i: $(grep 'received' "$work/$i.out")"
    grep -q "^  order: $count in the writer's order, 0 duplicates, 0 gaps" "$work/$i.out" ||
      fail "$1: subscriber $i: $(grep '^  order' "$work/$i.out")"
  done
}

# Cases 1 to 4: a fault set once the run has gone on for a second and cleared 3 s later (the
# partition: 5 s), while the messages travel.
faulty_run() {  # faulty_run CASE PACKAGE SET CLEAR
  local i
  start_run "$2" "$count"
  wait_until_sent 1 || fail "$1: the publisher sent nothing in $limit s"
  [[ ! -e $work/0.status ]] || fail "$1: the run ended before the fault: $(ended_early "$count")"
  "$3"
  sleep 3
  "$4"
  finish_run
  expect_every_message "$1"
  row "$1" "$2" "$count of $count to each of $subscribers" $(order_figures)
}
# ended_early N: why a run of N messages ended before its fault: the publisher's end, and every
# subscriber that had ended with a failure; or, when the publisher succeeded, that it had sent
# every message already.
ended_early() {
  local i text
  if [[ $(status 0) -eq 0 ]]; then
    echo "the publisher sent all $1 messages; raise COUNT"
    return
  fi
  text=$(ended 0)
  for ((i = 1; i <= subscribers; ++i)); do
    [[ $(status "$i") == none || $(status "$i") -eq 0 ]] || text+="; $(ended "$i")"
  done
  echo "$text"
}
loss10() { for ((i = 0; i <= subscribers; ++i)); do drop "$i" 10; done; }
loss30() { for ((i = 0; i <= subscribers; ++i)); do drop "$i" 30; done; }
heal_all() { for ((i = 0; i <= subscribers; ++i)); do heal "$i"; done; }
delay50() { delay_all 50+20; }
delay0() { delay_all 0; }
partition3() { drop 3 100; sleep 5; heal 3; }
nothing() { :; }

faulty_run "loss 10% on every link" quibo_msg loss10 heal_all
faulty_run "loss 30% on every link" quibo_turtlesim_controller loss30 heal_all
faulty_run "delay 50 ms +- 20 ms on every link" quibo_msg delay50 delay0
faulty_run "subscriber 3 cut off for 5 s" quibo_turtlesim_controller partition3 nothing

# Cases 5 and 6: one subscriber lost for good, cut off longer than --timeout or killed with
# SIGKILL: the publisher goes on with the other six once the lost one's lease has run out, and
# they get every message; the lost one, cut off, gives up with one line.
lost_subscriber() {  # lost_subscriber CASE PACKAGE INDEX ACTION
  local i
  start_run "$2" "$count"
  wait_until_sent 1000 || fail "$1: the publisher sent nothing in $limit s"
  [[ ! -e $work/0.status ]] || fail "$1: the run ended before the fault: $(ended_early "$count")"
  "$4" "$3"
  finish_run
  heal "$3"
  [[ $(status 0) -eq 0 ]] || fail "$1: $(ended 0)"
  for ((i = 1; i <= subscribers; ++i)); do
    [[ $i -ne $3 ]] || continue
    [[ $(status "$i") -eq 0 ]] || fail "$1: $(ended "$i")"
    grep -q "received $count of $count Flip messages" "$work/$i.out" ||
      fail "$1: subscriber $i: $(grep 'received' "$work/$i.out")"
  done
  row "$1" "$2" "$count of $count to each of the other $((subscribers - 1))" $(order_figures)
}
cut_off() { drop "$1" 100; }
kill_subscriber() {  # kill_subscriber INDEX
  local pid
  for pid in $(ip netns pids "$(host "$1")"); do
    [[ $(readlink "/proc/$pid/exe") == */quibo_flip_subscriber ]] && kill -9 "$pid"
  done
}
lost_subscriber "subscriber 5 cut off for good" quibo_msg 5 cut_off
[[ $(status 5) -eq 1 && $(wc -l <"$work/5.err") -eq 1 ]] ||
  fail "subscriber 5 cut off for good: it did not give up with one line: $(ended 5)"
lost_subscriber "subscriber 6 killed" quibo_turtlesim_controller 6 kill_subscriber

# Case 7: best_effort with 10% loss on the subscribers' links: each reports what arrived, which is
# what was sent minus at most what the network dropped: its link's rules, and the datagrams that
# full socket buffers or tap queues dropped, its own and the publisher's. The links leave the
# switch and filter, whose own queues drop a burst unseen, for the hub's bridge.
for ((i = 0; i <= subscribers; ++i)); do
  ip -n "$hub" link set "port$i" nomaster
  ip -n "$hub" link set "port$i" master hubbr
done
best_effort=1000
for ((i = 0; i <= subscribers; ++i)); do
  overflow[$i]=$(($(udp_errors "$i" RcvbufErrors) + $(tap_drops "$i")))
done
unsent=$(($(udp_errors 0 SndbufErrors) + $(tap_drops 0)))
start_run quibo_msg "$best_effort" --qos-reliability best_effort
for ((i = 1; i <= subscribers; ++i)); do drop "$i" 10; done
finish_run
heal_all
unsent=$(($(udp_errors 0 SndbufErrors) + $(tap_drops 0) - unsent))
[[ $(status 0) -eq 0 ]] || fail "best_effort: $(ended 0)"
arrived=0
for ((i = 1; i <= subscribers; ++i)); do
  [[ $(status "$i") -eq 0 ]] || fail "best_effort: $(ended "$i")"
  got=$(sed -n "s/^  received \([0-9]*\) of $best_effort Flip messages.*/\1/p" "$work/$i.out")
  lost=$(($(cat "$work/dropped.$i") + $(udp_errors "$i" RcvbufErrors) + $(tap_drops "$i") -
    overflow[i] + unsent))
  [[ -n $got && $got -le $best_effort && $((got + lost)) -ge $best_effort ]] ||
    fail "best_effort: subscriber $i received ${got:-?} of $best_effort, while the network" \
      "dropped $lost datagrams"
  arrived=$((arrived + got))
done
read -r duplicates gaps <<<"$(order_figures)"
[[ $duplicates -eq 0 ]] || fail "best_effort: $duplicates duplicates"
count=$best_effort row "best_effort, loss 10% on the subscribers' links" quibo_msg \
  "$arrived of $((best_effort * subscribers)) in all" "$duplicates" "$gaps"

echo "| Case | Package | Messages | Time | Messages/s | Duplicates | Gaps | Writes retried |"
echo "|---|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
