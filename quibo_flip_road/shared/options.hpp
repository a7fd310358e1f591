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

// Command-line options of the demo's programs: one table, from which each program takes its own.
#ifndef QUIBO_FLIP_ROAD__SHARED__OPTIONS_HPP_
#define QUIBO_FLIP_ROAD__SHARED__OPTIONS_HPP_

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

/// How the Fast DDS subscriber takes its samples in.
enum class Reception
{
  /// Its own thread waits for unread samples and takes them.
  wait,
  /// Fast DDS's listener thread takes each one as it arrives (on_data_available): no hand-over
  /// between threads.
  listener,
};

/// What both processes are told; the launcher hands both the same values.
struct Options
{
  /// Package whose Flip travels.
  std::string package = "quibo_turtlesim_controller";
  /// Number of messages the publisher sends and the subscriber expects; kUnbounded for a run
  /// until stopped.
  uint32_t count = 10;
  /// -r/--rate: messages a second that the publisher sends; 0: as fast as the road goes.
  double rate = 0.0;
  /// The run goes on until SIGINT or SIGTERM ends it, with exit status 0 and the report: a
  /// publisher given --rate and no count, a subscriber given no count (an echo).
  bool until_stopped = false;
  /// Subscriber: prints each message as it arrives, as YAML followed by "---" (given no count,
  /// or --once), and waits for its publishers without a timeout unless one is given.
  bool echo = false;
  /// Transport of both participants.
  Transport transport = Transport::shm;
  /// DDS domain; with UDP it selects the ports, so runs on different domains never meet.
  uint32_t domain = 0;
  /// Where the domain came from: "--domain", "ROS_DOMAIN_ID" or "the default".
  const char * domain_from = "the default";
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
  /// --zero-copy (Fast DDS): data sharing, the publisher writing samples lent by its writer and
  /// the subscriber reading them in place (over shared memory, plain types only).
  bool zero_copy = false;
  /// Fast DDS subscriber: how samples are taken in.
  Reception reception = Reception::wait;
  /// --help was given.
  bool help = false;
  /// --version was given.
  bool version = false;
};

/// The count of a run until stopped.
constexpr uint32_t kUnbounded = UINT32_MAX;

/// The seconds of a wait without a timeout: longer than any run.
constexpr double kForever = 1e8;

/// A program of the demo, for its command line: the options it takes follow from its middleware
/// and role, and its messages carry its name.
struct Program
{
  /// The name in every line it writes, "quibo_flip_publisher".
  const char * name;
  /// What it does, one sentence for --help.
  const char * purpose;
  /// Cyclone DDS: the transport is udp only (its default), and no --peer. Fast DDS: shm or udp
  /// (default shm), and --peer.
  bool cyclone;
  /// The publisher takes --subscribers (Cyclone DDS: 0 or 1); the subscriber --python-path (Fast
  /// DDS).
  bool publisher;
};

/// Parses the command line of the program into options; each option as "--name value" or
/// "--name=value", and the short forms of ros2 topic pub and echo (-r HZ, -1, -t N, -w N). The
/// domain is ROS_DOMAIN_ID's unless --domain is given.
/**
 * \return false with a one-line reason in error for an option that the program does not take
 *   ("unknown option --name"), a missing or malformed value, or a value out of range (count 1 to
 *   10000000, domain 0 to 232, also in ROS_DOMAIN_ID, subscribers 0 to 100, timeouts above 0 and
 *   at most 3600 seconds, not NaN, rate above 0 and at most 1000000), a peer that is no IPv4
 *   address, a peer with --transport shm or with ROS_LOCALHOST_ONLY=1, --zero-copy over udp, a
 *   topic that is no ROS 2 name or is too long for Fast DDS discovery (options_help() gives the
 *   rules), or a QoS value that is none of the allowed ones or a depth without keep_last.
 */
bool parse_options(
  const Program & program, int argc, char ** argv, Options & options, std::string & error);

/// Returns the lines of --help that list the program's options and the exit statuses.
std::string options_help(const Program & program);

/// Parses the command line of a program, checks that it carries the package asked for, and
/// answers --help and --version.
/**
 * \param packages the packages that the program carries.
 * \return -1 to go on with options set; otherwise the exit code for main: 0 after --help or
 *   --version, 2 after a usage error or for a package not among packages, reported in one line
 *   on stderr.
 */
int parse_command_line(
  const Program & program, int argc, char ** argv, const std::vector<std::string> & packages,
  Options & options);

/// The seconds after which a participant that gives no sign counts as gone: 3/4 of the timeout,
/// across hosts, and on one host at most 7.5 s (an echo has no timeout), so that a peer that
/// waits the default 10 s for progress sees a killed one go in time.
double peer_lease_seconds(const Options & options);

/// Returns "shm" or "udp".
const char * transport_name(Transport transport);

/// Returns a number of seconds as short text ("0.5 s", "10 s").
std::string seconds_text(double seconds);

/// Reads an unsigned decimal in [low, high] into value; false when the text is not one.
bool parse_unsigned(const char * text, uintmax_t low, uintmax_t high, uint32_t & value);

/// Writes "<program>: <message>" as one line to stderr and returns code, for main to return.
int fail(const char * program, const std::string & message, int code = 1);

/// Writes out the report that the program printed on stdout.
/**
 * \return 0, or 1 after one line on stderr when it could not be written (a full disk, an
 *   output closed): a report that is lost is a failure, not a success with nothing to show.
 */
int flush_report(const char * program);

/// Chooses a subscriber's QoS as choose_reader_qos does, from the writers that the session's
/// wait_for_writers(offers, why) finds.
/**
 * \return true also where no writer was found but a stop ended the run well (an echo stopped
 *   before any publisher came); false with the reason in error otherwise.
 */
template<typename Session>
bool choose_subscriber_qos(
  const Options & options, Session & session, Qos & qos, std::string & reason,
  std::string & error)
{
  return choose_reader_qos(
    options.qos, [&session](std::vector<Offered> & offers, std::string & why) {
      return session.wait_for_writers(offers, why);
    }, qos, reason, error) || ended_well(options);
}

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__SHARED__OPTIONS_HPP_
