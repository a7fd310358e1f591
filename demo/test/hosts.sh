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

# What the tests of the road across hosts share, sourced by each: their skip and failure lines and
# the first namespace, the hub, whose making shows that the machine allows network namespaces.
# The sourcing test sets test_name (for its lines), hub (the hub's name) and the array namespaces,
# which its clean-up deletes.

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
