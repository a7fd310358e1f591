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

#include <cerrno>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quibo_demo
{

namespace
{

// Reads an unsigned decimal in [low, high]; false when the text is not one.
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

// True when the text is an IPv4 address in dotted decimal.
bool is_ipv4(const char * text)
{
  in_addr address{};
  return inet_pton(AF_INET, text, &address) == 1;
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

}  // namespace

bool parse_options(int argc, char ** argv, Options & options, std::string & error)
{
  bool shm_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = name.rfind("--", 0) == 0 ? "missing value of " + name : "unexpected argument " + name;
      return false;
    }
    const char * value = argv[++i];
    bool good = true;
    if (name == "--package") {
      options.package = value;
    } else if (name == "--count") {
      good = parse_unsigned(value, 1, 10000000, options.count);
    } else if (name == "--transport") {
      const std::string transport = value;
      good = transport == "shm" || transport == "udp";
      options.transport = transport == "udp" ? Transport::udp : Transport::shm;
      shm_given = transport == "shm";
    } else if (name == "--domain") {
      good = parse_unsigned(value, 0, 232, options.domain);
    } else if (name == "--topic") {
      const std::string problem = topic_problem(value);
      if (!problem.empty()) {
        error = "bad value of --topic: " + problem;
        return false;
      }
      options.topic = value + (value[0] == '/' ? 1 : 0);
    } else if (name == "--peer") {
      good = is_ipv4(value);
      options.peers.emplace_back(value);
    } else if (name == "--subscribers") {
      good = parse_unsigned(value, 0, 100, options.subscribers);
    } else if (is_qos_option(name)) {
      if (!parse_qos_option(name, value, options.qos, error)) {
        return false;
      }
    } else if (name == "--progress-file") {
      options.progress_file = value;
      good = !options.progress_file.empty();
    } else if (name == "--peer-timeout") {
      good = parse_seconds(value, options.peer_timeout);
    } else if (name == "--timeout") {
      good = parse_seconds(value, options.timeout);
    } else if (name == "--python-path") {
      options.python_path = value;
    } else {
      error = "unknown option " + name;
      return false;
    }
    if (!good) {
      error = "bad value of " + name + ": " + value;
      return false;
    }
  }
  if (!options.peers.empty()) {
    if (shm_given) {
      error = "--peer works over udp only, not with --transport shm";
      return false;
    }
    options.transport = Transport::udp;
  }
  return true;
}

std::string options_help()
{
  return
    "  --package NAME        package whose Flip travels (default quibo_turtlesim_controller)\n"
    "  --count N             messages sent and expected, 1 to 10000000 (default 10)\n"
    "  --transport shm|udp   shared memory, or UDPv4 unicast on 127.0.0.1 (default shm)\n"
    "  --peer ADDRESS        run across hosts: IPv4 address of a host of the run, repeated for\n"
    "                        each (give all processes the same list); UDP unicast only, on the\n"
    "                        interfaces holding these addresses, never multicast\n"
    "  --subscribers N       publisher: subscribers to wait for before sending (default 1);\n"
    "                        0: send at once, then wait for one to take the samples\n"
    "  --domain D            DDS domain, 0 to 232 (default 0)\n"
    "  --topic NAME          ROS 2 topic, published on DDS as rt/NAME (default flip): tokens of\n"
    "                        letters, digits and _, none starting with a digit, joined by /;\n"
    "                        at most 248 characters after a leading /\n"
    "  --peer-timeout S      seconds to wait for the other process (default 10)\n"
    "  --timeout S           seconds without progress (no message sent, received or\n"
    "                        acknowledged) before giving up; bounds a run by inactivity,\n"
    "                        not by its length (default 10)\n"
    "  --progress-file FILE  write the progress line into FILE (default: on stderr, when it is\n"
    "                        a terminal)\n"
    "  --python-path DIR     subscriber: folder of the Python packages (default: the prefix's)\n" +
    std::string(qos_options_help()) +
    "Exit status: 0 when every message that the QoS promised has arrived; otherwise one line on\n"
    "stderr says why, and it is 1 when the road fails, 2 on a usage error, 128+N when stopped by\n"
    "signal N (130 for SIGINT, 143 for SIGTERM).\n";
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
  const char * program, const char * purpose, int argc, char ** argv, Options & options)
{
  std::string error;
  if (!parse_options(argc, argv, options, error)) {
    return fail(program, error + " (see --help)", 2);
  }
  if (options.help) {
    std::printf("Usage: %s [options]\n%s\n%s", program, purpose, options_help().c_str());
    return 0;
  }
  return -1;
}

int fail(const char * program, const std::string & message, int code)
{
  std::fprintf(stderr, "%s: %s\n", program, message.c_str());
  return code;
}

}  // namespace quibo_demo
