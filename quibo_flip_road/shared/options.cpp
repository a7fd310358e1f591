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

// Parsing of the demo's command line.
#include "options.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace quibo_demo
{

bool parse_unsigned(const char * text, uintmax_t low, uintmax_t high, uint32_t & value)
{
  if (text[0] < '0' || text[0] > '9') {
    return false;
  }
  char * end = nullptr;
  errno = 0;
  const uintmax_t parsed = std::strtoumax(text, &end, 10);
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) {
    return false;
  }
  value = static_cast<uint32_t>(parsed);
  return true;
}

namespace
{

// Reads a number of seconds in (0, 3600]; false when the text is not one.
bool parse_seconds(const char * text, double & value)
{
  char * end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !(parsed > 0.0) || parsed > 3600.0) {
    return false;
  }
  value = parsed;
  return true;
}

// The IPv4 address of a socket address, in host order.
uint32_t host_order(const sockaddr * address)
{
  return ntohl(reinterpret_cast<const sockaddr_in *>(address)->sin_addr.s_addr);
}

// Why the text is not the unicast address of a host, or "" when it is one. A peer receives
// discovery datagrams: an address that reaches many hosts (multicast, a broadcast address, also
// of a subnet of this host) or none (0.0.0.0/8, the reserved 240.0.0.0/4) must not be one.
std::string peer_problem(const char * text)
{
  in_addr address{};
  if (inet_pton(AF_INET, text, &address) != 1) {
    return "not an IPv4 address in dotted decimal";
  }
  const uint32_t host = ntohl(address.s_addr);
  if (host >> 24 == 0) {
    return "an address of this network (0.0.0.0/8), no host";
  }
  if (host >> 28 == 0xe) {
    return "a multicast address (224.0.0.0/4)";
  }
  if (host >> 28 == 0xf) {
    return host == 0xffffffffu ? "the broadcast address" : "a reserved address (240.0.0.0/4)";
  }
  ifaddrs * list = nullptr;
  std::string problem;
  if (getifaddrs(&list) == 0) {
    for (const ifaddrs * entry = list; entry != nullptr && problem.empty();
      entry = entry->ifa_next)
    {
      if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
        entry->ifa_netmask == nullptr)
      {
        continue;
      }
      const uint32_t own = host_order(entry->ifa_addr);
      const uint32_t mask = host_order(entry->ifa_netmask);
      // A subnet of 4 addresses or more has a network and a broadcast address, no host's.
      if ((~mask) >= 3 && (host & mask) == (own & mask) &&
        ((host & ~mask) == 0 || (host & ~mask) == ~mask))
      {
        problem = std::string("the ") + ((host & ~mask) == 0 ? "network" : "broadcast") +
          " address of the subnet of " + entry->ifa_name;
      }
    }
    freeifaddrs(list);
  }
  return problem;
}

// Why the progress line cannot go to the file, or "" when it can. Each update replaces the file
// by a new one, so only a regular file, or a new name in an existing folder, may be named: a
// device, a folder or a symbolic link is never replaced, nor is anything a link points to.
std::string progress_file_problem(const std::string & file)
{
  struct stat info {};
  if (lstat(file.c_str(), &info) == 0) {
    return S_ISREG(info.st_mode) ? "" : S_ISDIR(info.st_mode) ? "a folder, not a regular file" :
           S_ISLNK(info.st_mode) ? "a symbolic link, not a regular file" :
           "not a regular file";
  }
  if (errno != ENOENT) {
    return std::strerror(errno);
  }
  const size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? "." :
    slash == 0 ? "/" : file.substr(0, slash);
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return "no folder " + folder;
  }
  return "";
}

// Longest topic name that Fast DDS discovery carries as rt/<name>: it drops a topic parameter of
// more than 256 octets, which holds a 4-octet length, "rt/", the name and a NUL.
constexpr size_t kMaxTopicLength = 256 - 4 - 3 - 1;

// True for an ASCII letter or digit, whatever the locale.
bool is_letter_or_digit(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Names the character at a position (from 1): shown itself when printable, else as its byte.
std::string character_text(char c, size_t position)
{
  char text[48];
  if (c > ' ' && c < 0x7f) {
    std::snprintf(text, sizeof(text), "character %zu ('%c')", position, c);
  } else {
    std::snprintf(
      text, sizeof(text), "character %zu (byte 0x%02x)", position,
      static_cast<unsigned char>(c));
  }
  return text;
}

// Returns why the name cannot travel as the ROS 2 topic rt/<name>, or an empty text when it can.
// ROS 2 names are tokens of letters, digits and _, none starting with a digit, joined by single
// slashes; a leading slash makes the absolute form of the same name. The ~ and {} substitutions
// of ROS 2 are not supported.
std::string topic_problem(const std::string & topic)
{
  const size_t start = !topic.empty() && topic[0] == '/' ? 1 : 0;
  if (topic.size() == start) {
    return "the name is empty";
  }
  if (topic.size() - start > kMaxTopicLength) {
    return std::to_string(topic.size() - start) + " characters, at most " +
           std::to_string(kMaxTopicLength) + " (Fast DDS discovery carries at most " +
           std::to_string(kMaxTopicLength + 3) + " in rt/NAME)";
  }
  size_t token = start;
  for (size_t i = start; i < topic.size(); ++i) {
    const char c = topic[i];
    if (c == '/') {
      if (i == token) {
        return "two slashes at character " + std::to_string(i + 1);
      }
      token = i + 1;
    } else if (!is_letter_or_digit(c) && c != '_') {
      return character_text(c, i + 1) + " is not a letter, digit, _ or /";
    } else if (i == token && c >= '0' && c <= '9') {
      return character_text(c, i + 1) + " starts a token with a digit";
    }
  }
  if (token == topic.size()) {
    return "the name ends with /";
  }
  return "";
}

// Which programs take an option: one bit for each middleware and role.
enum Takers : unsigned
{
  kFastPublisher = 1,
  kFastSubscriber = 2,
  kCyclonePublisher = 4,
  kCycloneSubscriber = 8,
  kFast = kFastPublisher | kFastSubscriber,
  kCyclone = kCyclonePublisher | kCycloneSubscriber,
  kEvery = kFast | kCyclone,
};

// One option: its name, the programs that take it, and its lines of --help. Every option but
// the flags (--help, --version, --zero-copy) takes a value.
struct OptionRow
{
  const char * name;
  unsigned takers;
  const char * help;
};

constexpr OptionRow kOptions[] = {
  {"--package", kEvery,
    "  --package NAME        package whose Flip travels (default quibo_turtlesim_controller)\n"},
  {"--count", kFastPublisher | kCyclonePublisher,
    "  --count N             messages sent, 1 to 10000000 (default 10; with --rate, until\n"
    "                        SIGINT or SIGTERM)\n"},
  {"--times", kFastPublisher | kCyclonePublisher,
    "  -t, --times N         the same as --count N\n"},
  {"--once", kFastPublisher | kCyclonePublisher, "  -1, --once            the same as --count 1\n"},
  {"--rate", kFastPublisher | kCyclonePublisher,
    "  -r, --rate HZ         send HZ messages a second, above 0, at most 1000000 (default: as\n"
    "                        fast as the road goes)\n"},
  {"--count", kFastSubscriber | kCycloneSubscriber,
    "  --count N             messages expected, 1 to 10000000; without it (an echo), print\n"
    "                        each message as YAML and \"---\" until SIGINT or SIGTERM, waiting\n"
    "                        for publishers without a timeout unless one is given\n"},
  {"--once", kFastSubscriber | kCycloneSubscriber,
    "  -1, --once            echo one message, then exit\n"},
  {"--transport", kFast,
    "  --transport shm|udp   shared memory, or UDPv4 unicast on 127.0.0.1 (default shm)\n"},
  {"--transport", kCyclone,
    "  --transport udp       UDPv4 unicast on 127.0.0.1, on which Cyclone DDS meets Fast DDS\n"
    "                        (the only one, and the default)\n"},
  {"--peer", kFast,
    "  --peer ADDRESS        run across hosts: IPv4 address of a host of the run, repeated for\n"
    "                        each (give all processes the same list); UDP unicast only, on the\n"
    "                        interfaces holding these addresses, never multicast\n"},
  {"--subscribers", kFastPublisher,
    "  --subscribers N       subscribers to wait for before sending, 0 to 100 (default 1, with\n"
    "                        --rate and no count 0); 0: send at once, then wait for one to take\n"
    "                        the samples\n"},
  {"--subscribers", kCyclonePublisher,
    "  --subscribers N       subscribers to wait for before sending, 0 or 1 (default 1, with\n"
    "                        --rate and no count 0); 0: send at once, then wait for one to take\n"
    "                        the samples\n"},
  {"--wait-matching-subscriptions", kFastPublisher | kCyclonePublisher,
    "  -w, --wait-matching-subscriptions N\n"
    "                        the same as --subscribers N\n"},
  {"--domain", kEvery,
    "  --domain D            DDS domain, 0 to 232 (default: ROS_DOMAIN_ID, else 0)\n"},
  {"--topic", kEvery,
    "  --topic NAME          ROS 2 topic, published on DDS as rt/NAME (default flip): tokens of\n"
    "                        letters, digits and _, none starting with a digit, joined by /;\n"
    "                        at most 248 characters after a leading /\n"},
  {"--peer-timeout", kEvery,
    "  --peer-timeout S      seconds to wait for the other process (default 10; an echo\n"
    "                        waits without a timeout)\n"},
  {"--timeout", kEvery,
    "  --timeout S           seconds without progress (no message sent, received or\n"
    "                        acknowledged) before giving up; bounds a run by inactivity,\n"
    "                        not by its length (default 10; an echo waits without one)\n"},
  {"--progress-file", kEvery,
    "  --progress-file FILE  write the progress line into FILE (default: on stderr, when it is\n"
    "                        a terminal)\n"},
  {"--python-path", kFastSubscriber,
    "  --python-path DIR     folder of the Python packages (default: the prefix's)\n"},
  {"--zero-copy", kFast,
    "  --zero-copy           over shm: data sharing, the publisher writing samples lent by its\n"
    "                        writer, the subscriber reading them in place\n"},
  {"--reception", kFastSubscriber,
    "  --reception wait|listener\n"
    "                        take samples in on this program's thread after a wait, or in Fast\n"
    "                        DDS's listener thread as each arrives (default wait)\n"},
  {"--qos-profile", kEvery, kQosProfileHelp},
  {"--qos-reliability", kEvery, kQosReliabilityHelp},
  {"--qos-durability", kEvery, kQosDurabilityHelp},
  {"--qos-history", kEvery, kQosHistoryHelp},
  {"--qos-depth", kEvery, kQosDepthHelp},
  {"--help", kEvery, "  --help                print this help and exit\n"},
  {"--version", kEvery, "  --version             print the version of quibo_flip_road and exit\n"},
};

// The short forms of ros2 topic pub and echo, and the long names they stand for.
struct Alias
{
  const char * alias;
  const char * name;
};

constexpr Alias kAliases[] = {
  {"-h", "--help"}, {"-r", "--rate"}, {"-1", "--once"}, {"-t", "--times"},
  {"-w", "--wait-matching-subscriptions"}};

// The long name of an option given in either form.
std::string long_name(const std::string & name)
{
  for (const Alias & alias : kAliases) {
    if (name == alias.alias) {
      return alias.name;
    }
  }
  return name;
}

// The options whose absence changes a default: the count, the subscribers, the domain and the
// timeouts.
struct Given
{
  bool count = false;
  bool once = false;
  bool subscribers = false;
  bool domain = false;
  bool peer_timeout = false;
  bool timeout = false;
  bool shm = false;
};

// Reads a rate in (0, 1000000] messages a second; false when the text is not one.
bool parse_rate(const char * text, double & value)
{
  char * end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !(parsed > 0.0) || parsed > 1e6) {
    return false;
  }
  value = parsed;
  return true;
}

// The bit of the program in Takers.
unsigned taker_bit(const Program & program)
{
  return program.cyclone ? (program.publisher ? kCyclonePublisher : kCycloneSubscriber) :
         (program.publisher ? kFastPublisher : kFastSubscriber);
}

// True when the program takes the option.
bool takes(const Program & program, const std::string & name)
{
  for (const OptionRow & row : kOptions) {
    if (name == row.name && (row.takers & taker_bit(program)) != 0) {
      return true;
    }
  }
  return false;
}

// Sets the option from its value; false with a reason in error when the value is bad.
bool apply(
  const std::string & name, const char * value, Options & options, Given & given,
  std::string & error)
{
  bool good = true;
  if (name == "--package") {
    options.package = value;
  } else if (name == "--count" || name == "--times") {
    good = parse_unsigned(value, 1, 10000000, options.count);
    given.count = true;
  } else if (name == "--rate") {
    good = parse_rate(value, options.rate);
  } else if (name == "--transport") {
    const std::string transport = value;
    good = transport == "shm" || transport == "udp";
    options.transport = transport == "udp" ? Transport::udp : Transport::shm;
    given.shm = transport == "shm";
  } else if (name == "--domain") {
    good = parse_unsigned(value, 0, 232, options.domain);
    options.domain_from = "--domain";
    given.domain = true;
  } else if (name == "--topic") {
    const std::string problem = topic_problem(value);
    if (!problem.empty()) {
      error = "bad value of --topic: " + problem;
      return false;
    }
    options.topic = value + (value[0] == '/' ? 1 : 0);
  } else if (name == "--peer") {
    const std::string problem = peer_problem(value);
    if (!problem.empty()) {
      error = "bad value of --peer: " + std::string(value) + " is " + problem +
        " (only unicast host addresses)";
      return false;
    }
    options.peers.emplace_back(value);
  } else if (name == "--subscribers" || name == "--wait-matching-subscriptions") {
    good = parse_unsigned(value, 0, 100, options.subscribers);
    given.subscribers = true;
  } else if (is_qos_option(name)) {
    return parse_qos_option(name, value, options.qos, error);
  } else if (name == "--progress-file") {
    options.progress_file = value;
    const std::string problem =
      options.progress_file.empty() ? "an empty name" : progress_file_problem(value);
    if (!problem.empty()) {
      error = "bad value of --progress-file: " + options.progress_file + ": " + problem;
      return false;
    }
  } else if (name == "--peer-timeout") {
    good = parse_seconds(value, options.peer_timeout);
    given.peer_timeout = true;
  } else if (name == "--timeout") {
    good = parse_seconds(value, options.timeout);
    given.timeout = true;
  } else if (name == "--python-path") {
    options.python_path = value;
  } else if (name == "--reception") {
    const std::string reception = value;
    good = reception == "wait" || reception == "listener";
    options.reception = reception == "listener" ? Reception::listener : Reception::wait;
  }
  if (!good) {
    error = "bad value of " + name + ": " + value;
  }
  return good;
}

}  // namespace

namespace
{

// Takes the domain from ROS_DOMAIN_ID when --domain was not given and the variable is set and
// not empty, as ROS 2 does; false with a reason in error for a value that is no domain.
bool take_domain_variable(const Given & given, Options & options, std::string & error)
{
  const char * variable = std::getenv("ROS_DOMAIN_ID");
  if (given.domain || variable == nullptr || variable[0] == '\0') {
    return true;
  }
  if (!parse_unsigned(variable, 0, 232, options.domain)) {
    error = "bad value of ROS_DOMAIN_ID: " + std::string(variable) + " (allowed: 0 to 232)";
    return false;
  }
  options.domain_from = "ROS_DOMAIN_ID";
  return true;
}

// Sets what follows from what was given: a publisher given --rate and no count sends until
// stopped, to any subscribers that come; a subscriber given no count echoes until stopped, and
// with --once one message; an echo waits without a timeout unless one is given.
void settle_run(const Program & program, const Given & given, Options & options)
{
  if (given.once) {
    options.count = 1;
  }
  const bool counted = given.count || given.once;
  options.until_stopped = !counted && (!program.publisher || options.rate > 0.0);
  options.count = options.until_stopped ? kUnbounded : options.count;
  if (program.publisher) {
    options.subscribers = options.until_stopped && !given.subscribers ? 0 : options.subscribers;
    return;
  }
  options.echo = !given.count || given.once;
  options.peer_timeout = options.echo && !given.peer_timeout ? kForever : options.peer_timeout;
  options.timeout = options.echo && !given.timeout ? kForever : options.timeout;
}

}  // namespace

bool parse_options(
  const Program & program, int argc, char ** argv, Options & options, std::string & error)
{
  Given given;
  if (program.cyclone) {
    options.transport = Transport::udp;
  }
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    // GNU style: --name=value.
    const size_t equals = name.rfind("--", 0) == 0 ? name.find('=') : std::string::npos;
    const char * value = equals == std::string::npos ? nullptr : argv[i] + equals + 1;
    name = long_name(name.substr(0, equals));
    if (name.rfind("--", 0) != 0) {
      error = "unexpected argument " + name;
      return false;
    }
    if (!takes(program, name)) {
      error = "unknown option " + name;
      return false;
    }
    if (name == "--help" || name == "--version" || name == "--zero-copy" || name == "--once") {
      if (value != nullptr) {
        error = name + " takes no value";
        return false;
      }
      (name == "--version" ? options.version : name == "--zero-copy" ? options.zero_copy :
      name == "--once" ? given.once : options.help) = true;
      continue;
    }
    if (value == nullptr) {
      if (i + 1 >= argc) {
        error = "missing value of " + name;
        return false;
      }
      value = argv[++i];
    }
    if (!apply(name, value, options, given, error)) {
      return false;
    }
  }
  const std::string qos_problem = qos_request_problem(options.qos);
  if (!qos_problem.empty()) {
    error = qos_problem;
    return false;
  }
  if (!take_domain_variable(given, options, error)) {
    return false;
  }
  settle_run(program, given, options);
  if (program.cyclone && options.subscribers > 1) {
    error = "bad value of --subscribers: " + std::to_string(options.subscribers) +
      "; the Cyclone DDS road has one subscriber";
    return false;
  }
  if (program.cyclone && options.transport != Transport::udp) {
    error = "bad value of --transport: shm; Cyclone DDS meets Fast DDS over UDP only";
    return false;
  }
  if (!options.peers.empty()) {
    if (given.shm) {
      error = "--peer works over udp only, not with --transport shm";
      return false;
    }
    // Every other run stays on the loopback interface or in shared memory already.
    const char * localhost_only = std::getenv("ROS_LOCALHOST_ONLY");
    if (localhost_only != nullptr && std::string(localhost_only) == "1") {
      error = "--peer sends beyond this host, which ROS_LOCALHOST_ONLY=1 rules out";
      return false;
    }
    options.transport = Transport::udp;
  }
  // Data sharing hands samples over in this host's shared memory, beside the shm transport.
  if (options.zero_copy && options.transport != Transport::shm) {
    error = "--zero-copy works over shm only, not over udp or with --peer";
    return false;
  }
  return true;
}

std::string options_help(const Program & program)
{
  std::string help = "Options (each also as --name=value):\n";
  for (const OptionRow & row : kOptions) {
    if ((row.takers & taker_bit(program)) != 0) {
      help += row.help;
    }
  }
  help += "Exit status: 0 when every message that the QoS promised has arrived; otherwise one\n"
    "line on stderr says why, and it is 1 when the road fails, 2 on a usage error, 128+N when\n"
    "stopped by signal N (130 for SIGINT, 143 for SIGTERM).\n";
  return help;
}

double peer_lease_seconds(const Options & options)
{
  return 0.75 * (options.peers.empty() ? std::min(options.timeout, 10.0) : options.timeout);
}

const char * transport_name(Transport transport)
{
  return transport == Transport::udp ? "udp" : "shm";
}

std::string seconds_text(double seconds)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%g s", seconds);
  return text;
}

int parse_command_line(
  const Program & program, int argc, char ** argv, const std::vector<std::string> & packages,
  Options & options)
{
  std::string error;
  if (!parse_options(program, argc, argv, options, error)) {
    return fail(program.name, error + " (see --help)", 2);
  }
  // Checked before --help is answered, so that a launcher checks the whole command line so.
  if (std::find(packages.begin(), packages.end(), options.package) == packages.end()) {
    std::string known;
    for (const std::string & package : packages) {
      known += (known.empty() ? "" : ", ") + package;
    }
    return fail(
      program.name, "unknown package " + options.package + " (known: " + known + ") (see --help)",
      2);
  }
  if (options.help) {
    std::printf(
      "Usage: %s [options]\n%s\n%s", program.name, program.purpose,
      options_help(program).c_str());
    return 0;
  }
  if (options.version) {
    std::printf("%s (quibo_flip_road) %s\n", program.name, QUIBO_DEMO_VERSION);
    return 0;
  }
  return -1;
}

int fail(const char * program, const std::string & message, int code)
{
  std::fprintf(stderr, "%s: %s\n", program, message.c_str());
  return code;
}

int flush_report(const char * program)
{
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
    return 0;
  }
  return fail(
    program, std::string("cannot write the report: ") +
    (errno != 0 ? std::strerror(errno) : "write error"));
}

}  // namespace quibo_demo
