// Copyright 2026 quibo maintainers
//
// Licensed under the Apache License, Version 2.0 (the "License");
// you may not use this file except in compliance with the License.
// You may obtain a copy of the License at
//
//     http://www.apache.org/licenses/LICENSE-2.0
//
// Unless required by applicable law or agreed to in writing, software
// distributed under the License is distributed on an "AS IS" BASIS,
// WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
// See the License for the specific language governing permissions and
// limitations under the License.

// Command-line options shared by the demo's publisher and subscriber.
#ifndef DEMO__OPTIONS_HPP_
#define DEMO__OPTIONS_HPP_

#include <cstdint>
#include <string>
#include <vector>

#include "qos.hpp"

namespace quibo_demo
{

/// The Fast DDS transport the demo uses; neither sends anything off the machine.
enum class Transport
{
  /// Shared memory only.
  shm,
  /// UDPv4 unicast only, with discovery through initial peers (no multicast): on 127.0.0.1, or
  /// between the peer addresses given.
  udp,
};

/// What both processes are told; the launcher hands both the same values.
struct Options
{
  /// Package whose Flip travels.
  std::string package = "quibo_turtlesim_controller";
  /// Number of messages the publisher sends and the subscriber expects.
  uint32_t count = 10;
  /// Transport of both participants.
  Transport transport = Transport::shm;
  /// DDS domain; with UDP it selects the ports, so runs on different domains never meet.
  uint32_t domain = 0;
  /// Topic name, without the "rt/" prefix that ROS 2 topics carry on DDS nor a leading "/".
  std::string topic = "flip";
  /// IPv4 addresses of the hosts of a run across hosts (--peer, repeatable): UDP only, on the
  /// interfaces of this host that carry one of them, discovering the others. Empty: one host.
  std::vector<std::string> peers;
  /// Publisher: number of subscribers to wait for before sending; 0: send at once, then keep the
  /// samples (transient_local) until a subscriber has taken them.
  uint32_t subscribers = 1;
  /// The QoS options.
  QosRequest qos;
  /// Seconds to wait for the other process to appear.
  double peer_timeout = 10.0;
  /// Seconds without progress (no message sent, received or acknowledged) after which a process
  /// gives up; a long run is bounded by this, not by its length.
  double timeout = 10.0;
  /// File that a launcher reads the progress line from; empty: the terminal, when stderr is one.
  std::string progress_file;
  /// Folder put first on the embedded interpreter's sys.path (subscriber); empty: the prefix's.
  std::string python_path;
  /// --help was given.
  bool help = false;
};

/// Parses the command line into options.
/**
 * \return false with a one-line reason in error for an unknown option, a missing or malformed
 *   value, or a value out of range (count 1 to 10000000, domain 0 to 232, subscribers 0 to 100,
 *   timeouts above 0 and at most 3600 seconds, not NaN), a peer that is no IPv4 address, a peer
 *   with --transport shm, or a topic that is no ROS 2 name or is too long for Fast DDS discovery
 *   (options_help() gives the rules), or a QoS value that is none of the allowed ones.
 */
bool parse_options(int argc, char ** argv, Options & options, std::string & error);

/// Returns the text of the options and of the exit statuses for a --help output.
std::string options_help();

/// Parses the command line of a program and answers --help with the program's purpose.
/**
 * \return -1 to go on with options set; otherwise the exit code for main: 0 after --help, 2
 *   after a usage error, reported in one line on stderr.
 */
int parse_command_line(
  const char * program, const char * purpose, int argc, char ** argv, Options & options);

/// Returns "shm" or "udp".
const char * transport_name(Transport transport);

/// Returns a number of seconds as short text ("0.5 s", "10 s").
std::string seconds_text(double seconds);

/// Writes "<program>: <message>" as one line to stderr and returns code, for main to return.
int fail(const char * program, const std::string & message, int code = 1);

}  // namespace quibo_demo

#endif  // DEMO__OPTIONS_HPP_
