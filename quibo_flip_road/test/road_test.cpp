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
// End-to-end tests of the demo: both processes for each package and transport, over Fast DDS and
// across Fast DDS and Cyclone DDS, also with every core busy, and the failures that must end with
// one line on stderr and a non-zero exit.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "test_domain.hpp"

namespace
{

// What a command did: its exit status (128 + signal when killed) and its two output streams.
struct Result
{
  int status;
  std::string out;
  std::string err;
};

// Returns the contents of a file.
std::string read_file(const std::string & path)
{
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Returns a number not returned before in this process, also to concurrent callers.
int next_serial()
{
  static std::atomic<int> serial{0};
  return ++serial;
}

// Runs a shell command line with stdout and stderr captured apart; callers may run concurrently.
Result run(const std::string & command)
{
  const std::string base = testing::TempDir() + "road_" + std::to_string(getpid()) + "_" +
    std::to_string(next_serial());
  const std::string line = "(" + command + ") >" + base + ".out 2>" + base + ".err";
  const int raw = std::system(line.c_str());
  Result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw),
    read_file(base + ".out"), read_file(base + ".err")};
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return result;
}

// The command line that starts a program of the demo (an emulator when the tests run under one),
// as the launcher also reads it; empty when programs start directly.
std::string exec_prefix()
{
  const char * prefix = std::getenv("QUIBO_EXEC_PREFIX");
  return prefix == nullptr ? "" : prefix;
}

// Returns the command that starts a program of the demo; the launcher is a host script.
std::string program(const char * name)
{
  const std::string path = std::string(QUIBO_DEMO_BIN) + "/" + name;
  const bool launcher = std::string(name) == "quibo-flip-road";
  return launcher || exec_prefix().empty() ? path : exec_prefix() + " " + path;
}

// Why the programs cannot use the transport where they run, or "" when they can: the build says
// why Fast DDS cannot send over UDP (under qemu); Cyclone DDS can.
std::string unsupported_transport(const std::string & transport, bool fastdds = true)
{
  const char * udp = std::getenv("QUIBO_FASTDDS_UDP_UNSUPPORTED");
  return transport == "udp" && fastdds && udp != nullptr ? udp : "";
}

// Returns a topic name of its own, also against other test processes.
std::string unique_topic()
{
  return "flip_test_" + std::to_string(getpid()) + "_" + std::to_string(next_serial());
}

// Options that keep one run apart from every other, also from other test processes and suites:
// a domain of this process's own and a topic of its own.
std::string isolated(const std::string & topic = unique_topic())
{
  return " --domain " + std::to_string(quibo_demo::test_domain()) + " --topic " + topic;
}

// Returns the encapsulation identifier that this host writes, as the summary shows it.
std::string host_encapsulation()
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return "00 00";
#else
  return "00 01";
#endif
}

// Returns the name of that identifier.
std::string host_encapsulation_name()
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return "CDR_BE";
#else
  return "CDR_LE";
#endif
}

// The lines that a vendor's publisher prints for a package, and the payload that its writes
// arrive as: Fast DDS sends the encapsulation, the octet and 3 unmarked octets that fill the
// RTPS submessage; Cyclone DDS marks those 3 as padding in the encapsulation options.
std::vector<std::string> publisher_lines(
  const std::string & vendor, const std::string & package,
  const std::string & count)
{
  if (vendor == "cyclone") {
    return {"quibo_flip_cyclone_publisher: wrote " + count + " Flip messages of " + package,
      "every matched reader acknowledged all " + count,
      "type support: C introspection (", "/lib" + package +
      "__rosidl_typesupport_introspection_c.so, loaded from the install",
      "-> Cyclone DDS topic descriptor " + package + "::msg::dds_::Flip_ (size 1, 2 ops",
      "serialized by Cyclone DDS from the C structure"};
  }
  // Both packages have the C++ dispatch, through which the publisher finds the CDR type support.
  return {"quibo_flip_publisher: wrote " + count + " Flip messages of " + package,
    "every matched reader acknowledged all " + count,
    "type support: rosidl_typesupport_cpp dispatch (", "/lib" + package +
    "__rosidl_typesupport_cpp.so) -> rosidl_typesupport_fastrtps_cpp"};
}

// The payload line of a subscriber that received count messages from the vendor's publisher.
std::string payload_line(const std::string & vendor, const std::string & count)
{
  return "payload: " + count + " of " + count + " arrived as 8 octets: " + host_encapsulation() +
         (vendor == "cyclone" ? " 00 03 00 00 00 00 (" + host_encapsulation_name() +
         ", options 00 03: the last 3 octets are padding)" :
         " 00 00 00 00 00 00 (" + host_encapsulation_name() +
         ", options 00 00: no padding marked)");
}

// The lines that a vendor's subscriber prints for a package.
std::vector<std::string> subscriber_lines(
  const std::string & vendor, const std::string & package,
  const std::string & count)
{
  if (vendor == "cyclone") {
    return {"quibo_flip_cyclone_subscriber: " + package + " over udp (Cyclone DDS)",
      "received " + count + " of " + count + " Flip messages",
      "type support: C introspection (",
      "deserialized by Cyclone DDS into the C structure " + package + "__msg__Flip"};
  }
  return {"received " + count + " of " + count + " Flip messages", "\n  rate: ",
    "type support: " + package + ".msg._flip.Flip's metaclass capsules -> rosidl_typesupport_c "
    "dispatch (", "__rosidl_typesupport_fastrtps_c.so, loaded on demand) into the C structure",
    "python: " + count + " of " + count + " became " + package + ".msg._flip.Flip objects"};
}

// Runs the road of one package between two vendors and checks every line both ends print.
void expect_road(
  const std::string & package, const std::string & transport,
  const std::string & publisher, const std::string & subscriber, const std::string & count,
  const std::string & options = "")
{
  const std::string what = package + " " + publisher + "->" + subscriber + " over " + transport;
  const Result result = run(
    program("quibo-flip-road") + " --count " + count + " --package " +
    package + " --transport " + transport + " --vendors " + publisher + ":" + subscriber +
    options + isolated());
  ASSERT_EQ(result.status, 0) << what << "\n" << result.err;
  EXPECT_EQ(result.err, "") << what;
  std::vector<std::string> expected = publisher_lines(publisher, package, count);
  const std::vector<std::string> received = subscriber_lines(subscriber, package, count);
  expected.insert(expected.end(), received.begin(), received.end());
  expected.push_back(payload_line(publisher, count));
  for (const std::string & line : expected) {
    EXPECT_NE(result.out.find(line), std::string::npos) << what << ": " << line << "\n" <<
      result.out;
  }
}

// One package over one transport, between the publisher's and the subscriber's middleware.
struct RoadCase
{
  const char * package;
  const char * transport;
  const char * publisher;
  const char * subscriber;
};

class Road : public testing::TestWithParam<RoadCase>
{
};

// Every message that the publisher sends arrives, whichever middleware each end runs: on Fast DDS
// it becomes a C structure and a Python Flip, on Cyclone DDS a C structure whose layout came
// from the introspection library.
TEST_P(Road, EveryMessageArrives)
{
  const RoadCase & road = GetParam();
  const std::string reason = unsupported_transport(
    road.transport, std::string(road.publisher) == "fastdds" ||
    std::string(road.subscriber) == "fastdds");
  if (!reason.empty()) {
    GTEST_SKIP() << reason;
  }
  expect_road(road.package, road.transport, road.publisher, road.subscriber, "25");
}

INSTANTIATE_TEST_SUITE_P(
  PackagesTransportsAndVendors, Road, testing::Values(
    RoadCase{"quibo_turtlesim_controller", "shm", "fastdds", "fastdds"},
    RoadCase{"quibo_turtlesim_controller", "udp", "fastdds", "fastdds"},
    RoadCase{"quibo_turtlesim_controller", "udp", "fastdds", "cyclone"},
    RoadCase{"quibo_turtlesim_controller", "udp", "cyclone", "fastdds"},
    RoadCase{"quibo_msg", "shm", "fastdds", "fastdds"},
    RoadCase{"quibo_msg", "udp", "fastdds", "fastdds"},
    RoadCase{"quibo_msg", "udp", "fastdds", "cyclone"},
    RoadCase{"quibo_msg", "udp", "cyclone", "fastdds"},
    RoadCase{"quibo_msg", "udp", "cyclone", "cyclone"}),
  [](const testing::TestParamInfo<RoadCase> & param) {
    return std::string(param.param.package) + "_" + param.param.transport + "_" +
    param.param.publisher + "_to_" + param.param.subscriber;
  });

// The fast paths of the Fast DDS road, alone and together: zero copy (data sharing, every message
// written from a sample lent by the writer and read in place by the subscriber, so that nothing is
// deserialized) and reception in the middleware's listener thread. Every message arrives, by the
// path asked for, as each program counts it.
TEST(RoadFastPaths, EveryMessageArrivesByThePathAskedFor)
{
  struct FastPathCase
  {
    const char * package;
    const char * options;
    bool zero_copy;
    bool listener;
  };
  const FastPathCase cases[] = {
    {"quibo_msg", "--zero-copy", true, false},
    {"quibo_turtlesim_controller", "--zero-copy", true, false},
    {"quibo_turtlesim_controller", "--reception listener", false, true},
    {"quibo_msg", "--reception listener --zero-copy", true, true},
  };
  for (const FastPathCase & road : cases) {
    const std::string what = std::string(road.package) + " " + road.options;
    const Result result = run(
      program("quibo-flip-road") + " --count 200 --package " + road.package + " " +
      road.options + isolated());
    ASSERT_EQ(result.status, 0) << what << "\n" << result.err;
    EXPECT_EQ(result.err, "") << what;
    std::vector<std::string> expected = {"received 200 of 200 Flip messages",
      "python: 200 of 200 became " + std::string(road.package) + ".msg._flip.Flip objects"};
    if (road.zero_copy) {
      expected.push_back("zero copy: 200 of 200 written from samples lent by the writer");
      expected.push_back(
        "zero copy: 200 of 200 read in place in the writer's shared memory, lent by the reader "
        "(data sharing); 0 deserialized");
      expected.push_back("bounds code 3 (plain): the C structure " + std::string(road.package));
    } else {
      expected.push_back(payload_line("fastdds", "200"));
    }
    if (road.listener) {
      expected.push_back("reception: in Fast DDS's listener thread, on_data_available");
    }
    for (const std::string & line : expected) {
      EXPECT_NE(result.out.find(line), std::string::npos) << what << ": " << line << "\n" <<
        result.out;
    }
    if (road.zero_copy) {
      EXPECT_EQ(result.out.find("payload: "), std::string::npos) << what << "\n" << result.out;
    }
  }
}

// A publisher of a few messages matches, delivers and leaves within milliseconds, possibly before
// the subscriber has looked for it; the subscriber must still count what arrived. Each case runs
// QUIBO_ROAD_REPEAT times (default 10; 200 for the check by hand in docs/road.md).
TEST(RoadShortLived, EveryRunOfAFewMessagesCompletes)
{
  struct ShortCase
  {
    const char * vendors;
    const char * count;
  };
  const ShortCase cases[] = {
    {"cyclone:cyclone", "1"}, {"cyclone:cyclone", "2"}, {"cyclone:cyclone", "3"},
    {"cyclone:cyclone", "5"}, {"fastdds:cyclone", "1"}, {"cyclone:fastdds", "1"},
  };
  const char * repeat_text = std::getenv("QUIBO_ROAD_REPEAT");
  const int repeat = repeat_text != nullptr ? std::max(1, std::atoi(repeat_text)) : 10;
  for (const ShortCase & road : cases) {
    const std::string vendors = road.vendors;
    const std::string reason =
      unsupported_transport("udp", vendors.find("fastdds") != std::string::npos);
    if (!reason.empty()) {
      std::printf("skipped %s: %s\n", road.vendors, reason.c_str());
      continue;
    }
    int failed = 0;
    for (int i = 0; i < repeat; ++i) {
      const Result result = run(
        program("quibo-flip-road") + " --vendors " + vendors + " --count " + road.count +
        isolated());
      const std::string received = std::string("received ") + road.count + " of " + road.count;
      if (result.status != 0 || result.out.find(received) == std::string::npos) {
        ++failed;
        ADD_FAILURE() << road.vendors << " --count " << road.count << ", run " << i + 1 <<
          ": status " << result.status << "\n" << result.err;
      }
    }
    std::printf(
      "%s --count %s: %d of %d runs passed\n", road.vendors, road.count,
      repeat - failed, repeat);
  }
}

// Busy loops on every core, two each, for as long as the object lives, at most a bounded time.
// They are processes of their own, so that a test process under valgrind, which runs its threads
// one at a time, does not spend its own time on them.
class CpuLoad
{
public:
  // Starts two busy processes per core, each ending by itself after most.
  explicit CpuLoad(std::chrono::seconds most)
  {
    const std::string loop = "import time\nend = time.monotonic() + " +
      std::to_string(most.count()) + "\nwhile time.monotonic() < end:\n    pass\n";
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < 2 * cores; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        execl("/usr/bin/python3", "python3", "-c", loop.c_str(), static_cast<char *>(nullptr));
        _exit(127);
      }
      if (pid > 0) {
        pids_.push_back(pid);
      }
    }
  }

  // Ends the busy processes.
  ~CpuLoad()
  {
    for (pid_t pid : pids_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  CpuLoad(const CpuLoad &) = delete;
  CpuLoad & operator=(const CpuLoad &) = delete;

private:
  std::vector<pid_t> pids_;
};

// With every core busy, discovery between the vendors runs late and unevenly; a reader that
// learns of the writer only after its first samples must still get every one of them (the
// endpoints are transient-local). Four rounds of both cross-vendor pairs for both packages.
TEST(RoadUnderLoad, NothingLostBetweenVendorsWhileEveryCoreIsBusy)
{
  const std::string reason = unsupported_transport("udp");
  if (!reason.empty()) {
    GTEST_SKIP() << reason;
  }
  const CpuLoad load(std::chrono::seconds(180));
  // Discovery itself may take long on a machine this busy (the valgrind stage runs every test
  // binary at once); what counts here is that nothing is lost once it is done.
  const std::string slow_discovery = " --peer-timeout 30";
  for (int round = 0; round < 4; ++round) {
    for (const char * package : {"quibo_msg", "quibo_turtlesim_controller"}) {
      expect_road(package, "udp", "fastdds", "cyclone", "100", slow_discovery);
      expect_road(package, "udp", "cyclone", "fastdds", "100", slow_discovery);
    }
  }
}

// A failure of the road, run through a shell command line.
struct FailureCase
{
  const char * what;
  std::string command;
  int status;
  const char * reason;
  // The case has a Fast DDS program send over UDP, which an emulator may not let it do.
  bool fastdds_over_udp = false;
};

// A command line that runs the first program (its output discarded) and the second one with its
// stdout on a full disk, and exits with the second one's status.
std::string on_full_disk(const std::string & first, const std::string & second)
{
  const std::string pair = " --count 3" + isolated();
  return first + pair + " >/dev/null 2>&1 & " + second + pair + " >/dev/full; s=$?; wait; exit $s";
}

// Each failure ends with exactly one line on stderr that names the cause, and a non-zero exit.
TEST(RoadFailure, OneLineOnStderrAndNonZeroExit)
{
  const std::string publisher = program("quibo_flip_publisher");
  const std::string subscriber = program("quibo_flip_subscriber");
  const std::string road = program("quibo-flip-road");
  const std::string cyclone_publisher = program("quibo_flip_cyclone_publisher");
  const std::string cyclone_subscriber = program("quibo_flip_cyclone_subscriber");
  const std::string pair = isolated();
  const std::string other_pair = isolated();
  const std::string third_pair = isolated();
  const FailureCase cases[] = {
    {"subscriber alone", subscriber + " --peer-timeout 0.5" + isolated(), 1,
      "quibo_flip_subscriber: no publisher appeared on rt/flip_test_"},
    {"publisher alone", publisher + " --peer-timeout 0.5" + isolated(), 1,
      "quibo_flip_publisher: no subscriber appeared on rt/flip_test_"},
    {"Cyclone subscriber alone", cyclone_subscriber + " --transport udp --peer-timeout 0.5" +
      isolated(), 1, "quibo_flip_cyclone_subscriber: no publisher appeared on rt/flip_test_"},
    {"Cyclone publisher alone", cyclone_publisher + " --transport udp --peer-timeout 0.5" +
      isolated(), 1, "quibo_flip_cyclone_publisher: no subscriber appeared on rt/flip_test_"},
    // A name that would make a path relative to the working folder, where a library is planted:
    // refused before anything is loaded.
    {"a package name that is a path", "cd " + testing::TempDir() + " && mkdir -p lib && "
      "echo planted > lib/x__rosidl_typesupport_introspection_c.so && " + cyclone_publisher +
      " --package /x" + isolated(), 2,
      "quibo_flip_cyclone_publisher: unknown package /x (known: quibo_msg, "
      "quibo_turtlesim_controller) (see --help)"},
    // The subscriber ends once the publisher has left; its timeout only bounds a pause between
    // the 4 messages, which a loaded or emulated machine may make long.
    {"fewer messages than expected",
      publisher + " --count 4" + pair + " >/dev/null 2>&1 & " + subscriber +
      " --count 10 --timeout 10" + pair + "; s=$?; wait; exit $s", 1,
      "quibo_flip_subscriber: received 4 of 10 Flip messages on rt/flip_test_"},
    {"fewer messages than expected on Cyclone DDS",
      publisher + " --transport udp --count 4" + other_pair + " >/dev/null 2>&1 & " +
      cyclone_subscriber + " --transport udp --count 10 --timeout 10" + other_pair +
      "; s=$?; wait; exit $s", 1,
      "quibo_flip_cyclone_subscriber: received 4 of 10 Flip messages on rt/flip_test_", true},
    {"Cyclone DDS over shared memory", road + " --vendors cyclone:fastdds --transport shm" +
      isolated(), 2, "quibo-flip-road: bad value of --transport: shm; Cyclone DDS meets Fast DDS "
      "over UDP only (see --help)"},
    {"across hosts over Cyclone DDS", road + " --vendors fastdds:cyclone --peer 127.0.0.1" +
      isolated(), 2,
      "quibo-flip-road: --peer is not taken by quibo_flip_cyclone_subscriber (see --help)"},
    {"zero copy over UDP", road + " --zero-copy --transport udp" + isolated(), 2,
      "quibo-flip-road: --zero-copy works over shm only"},
    {"zero copy across hosts", subscriber + " --peer 127.0.0.1 --zero-copy" + isolated(), 2,
      "quibo_flip_subscriber: --zero-copy works over shm only"},
    {"zero copy on Cyclone DDS", road + " --vendors cyclone:fastdds --zero-copy" + isolated(), 2,
      "quibo-flip-road: --zero-copy is not taken by quibo_flip_cyclone_publisher (see --help)"},
    {"listener reception on Cyclone DDS", road + " --vendors fastdds:cyclone --reception listener" +
      isolated(), 2,
      "quibo-flip-road: --reception is not taken by quibo_flip_cyclone_subscriber (see --help)"},
    {"a bad reception", road + " --reception poll" + isolated(), 2,
      "quibo-flip-road: bad value of --reception: poll (see --help)"},
    {"unknown vendor", road + " --vendors fastdds:opendds" + isolated(), 2,
      "quibo-flip-road: bad value of --vendors: fastdds:opendds"},
    {"Python class missing: the launcher stops the publisher",
      "PYTHONPATH= " + road + " --python-path /nonexistent --peer-timeout 60" + isolated(), 1,
      "quibo_flip_subscriber: cannot load the Python class quibo_turtlesim_controller.msg._flip"},
    {"unknown package", road + " --package quibo_nothing" + isolated(), 2,
      "quibo-flip-road: unknown package quibo_nothing (known: "},
    {"bad count", road + " --count 0" + isolated(), 2, "bad value of --count: 0"},
    {"an option without its value", road + " --count", 2, "missing value of --count"},
    {"a peer that is no IPv4 address", road + " --peer 10.231.0" + isolated(), 2,
      "bad value of --peer: 10.231.0"},
    {"a peer over shared memory", road + " --peer 127.0.0.1 --transport shm" + isolated(), 2,
      "--peer works over udp only"},
    // Refused before any participant exists, so nothing is sent to the address.
    {"no peer address on this host", publisher + " --peer 10.231.255.1" + isolated(), 1,
      "quibo_flip_publisher: none of the peer addresses belongs to this host: 10.231.255.1"},
    // The publisher must find the one subscriber before it gives up on the second: a loaded or
    // emulated machine may take seconds to start the subscriber.
    {"fewer subscribers than awaited",
      subscriber + " --peer-timeout 30" + third_pair + " >/dev/null 2>&1 & " + publisher +
      " --subscribers 2 --peer-timeout 5" + third_pair +
      "; s=$?; kill $! 2>/dev/null; wait; exit $s",
      1, "quibo_flip_publisher: only 1 of 2 subscribers appeared on rt/flip_test_"},
    // Without its work folder the launcher has nowhere to keep the reports: it stops at once.
    {"no work folder", "TMPDIR=/nonexistent " + road + isolated(), 1,
      "quibo-flip-road: cannot make its work folder: "},
    // A status of 0 is not enough: success needs both programs' reports.
    {"a prefix that runs nothing", "QUIBO_EXEC_PREFIX=true " + road + isolated(), 1,
      "quibo-flip-road: quibo_flip_publisher ended without its report"},
    {"a prefix that prints the command", "QUIBO_EXEC_PREFIX=echo " + road + isolated(), 1,
      "quibo-flip-road: quibo_flip_publisher ended without its report"},
    // A prefix that fails, silently or as no command, is named with its status.
    {"a prefix that fails", "QUIBO_EXEC_PREFIX=false " + road + " --count 3" + isolated(), 1,
      "quibo-flip-road: quibo_flip_publisher, started through QUIBO_EXEC_PREFIX 'false', failed "
      "with status 1 before its run"},
    {"a prefix that is no command", "QUIBO_EXEC_PREFIX=quibo-no-emulator " + road + isolated(), 1,
      "quibo-flip-road: quibo_flip_publisher, started through QUIBO_EXEC_PREFIX "
      "'quibo-no-emulator', failed with status 127 (quibo-no-emulator: command not found) before "
      "its run"},
    // A report that cannot be written is a failure, of the program and of the launcher.
    {"the launcher's reports on a full disk", road + isolated() + " >/dev/full", 1,
      "quibo-flip-road: cannot write the reports: write error: No space left on device"},
    {"the publisher's report on a full disk", on_full_disk(subscriber, publisher),
      1, "quibo_flip_publisher: cannot write the report: No space left on device"},
    {"the subscriber's report on a full disk", on_full_disk(publisher, subscriber),
      1, "quibo_flip_subscriber: cannot write the report: No space left on device"},
    {"the Cyclone publisher's report on a full disk",
      on_full_disk(cyclone_subscriber, cyclone_publisher), 1,
      "quibo_flip_cyclone_publisher: cannot write the report: No space left on device"},
    {"the Cyclone subscriber's report on a full disk",
      on_full_disk(cyclone_publisher, cyclone_subscriber), 1,
      "quibo_flip_cyclone_subscriber: cannot write the report: No space left on device"},
  };
  const std::string udp_reason = unsupported_transport("udp");
  for (const FailureCase & failure : cases) {
    if (failure.fastdds_over_udp && !udp_reason.empty()) {
      std::printf("skipped \"%s\": %s\n", failure.what, udp_reason.c_str());
      continue;
    }
    const Result result = run(failure.command);
    EXPECT_EQ(result.status, failure.status) << failure.what << "\n" << result.err;
    EXPECT_NE(result.err.find(failure.reason), std::string::npos) << failure.what << "\n" <<
      result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << failure.what << "\n" << result.err;
    EXPECT_EQ(result.out, "") << failure.what;
  }
}

// A type support module planted in a copy of quibo_msg's Python package, in place of the
// extension: attributes that are no capsules, or capsules of another API. The metaclass takes none
// of them and warns once why; the subscriber then fails with its one line instead of calling what
// such a capsule holds.
TEST(RoadFailure, PlantedTypeSupportModuleIsRefusedWithoutACrash)
{
  const struct
  {
    const char * what;
    const char * module;
    const char * why;
  } cases[] = {
    {"an int and a str", "flip_create = 1\nflip_destroy = flip_convert_from_py = "
      "flip_convert_to_py = flip_type_support = 'capsule'\n", "an object of type int"},
    {"capsules of another API", "import datetime\nflip_create = flip_destroy = "
      "flip_convert_from_py = flip_convert_to_py = flip_type_support = datetime.datetime_CAPI\n",
      "a capsule of another name"},
  };
  const Result found = run(
    "/usr/bin/python3 -c 'import os, quibo_msg; print(os.path.dirname(quibo_msg.__file__))'");
  ASSERT_EQ(found.status, 0) << found.err;
  const std::string package_dir = found.out.substr(0, found.out.find('\n'));
  for (const auto & planted : cases) {
    const std::string copy = testing::TempDir() + unique_topic() + "_planted";
    const std::string copy_without_module = "mkdir " + copy + " && cp -r " + package_dir + " " +
      copy + " && rm " + copy + "/quibo_msg/*.so";
    ASSERT_EQ(run(copy_without_module).status, 0) << planted.what;
    std::ofstream(copy + "/quibo_msg/quibo_msg_s__rosidl_typesupport_c.py") << planted.module;
    const Result result = run(
      "PYTHONPATH= " + program("quibo_flip_subscriber") + " --package quibo_msg --python-path " +
      copy + " --peer-timeout 1" + isolated());
    EXPECT_EQ(result.status, 1) << planted.what << "\n" << result.err;
    const std::string warning = "no type support for quibo_msg/msg/Flip: cannot take its "
      "capsules from quibo_msg.quibo_msg_s__rosidl_typesupport_c (TypeError: flip_create is not "
      "a capsule named quibo_msg.quibo_msg_s__rosidl_typesupport_c.flip_create but " +
      std::string(planted.why) + ")\n";
    const std::string failure = "quibo_flip_subscriber: no type support imported for "
      "quibo_msg.msg._flip.Flip: its metaclass's _CREATE_ROS_MESSAGE is not a capsule\n";
    EXPECT_EQ(result.err, warning + failure) << planted.what;
    EXPECT_EQ(result.out, "") << planted.what;
    run("rm -rf " + copy);
  }
}

// A road that lost messages where its QoS allows it ends well through the launcher as through the
// programs: two stand-ins, run through the prefix, answer --help and print the reports of a
// best_effort run of 10 that delivered 9.
TEST(RoadLauncher, SucceedsWhenTheQosAllowedTheLoss)
{
  const std::string stand_in = testing::TempDir() + unique_topic() + "_lossy_run";
  std::ofstream(stand_in) <<
    "#!/bin/sh\n"
    "for a; do [ \"$a\" = --help ] && exit 0; done\n"
    "case \"$1\" in\n"
    "  *_publisher) echo 'quibo_flip_publisher: wrote 10 Flip messages; best_effort' ;;\n"
    "  *_subscriber) echo '  received 9 of 10 Flip messages; 1 did not arrive, which best_effort"
    " allows' ;;\n"
    "esac\n";
  ASSERT_EQ(chmod(stand_in.c_str(), 0755), 0);
  const Result result = run(
    "QUIBO_EXEC_PREFIX=" + stand_in + " " + program("quibo-flip-road") +
    " --count 10 --qos-profile sensor_data" + isolated());
  std::remove(stand_in.c_str());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("  received 9 of 10 Flip messages"), std::string::npos) << result.out;
}

// The launcher runs the programs beside its own file, with commands from the absolute folders of
// PATH only: nothing planted in the working folder runs, though PATH starts with an empty
// element (which the shell would take for the working folder).
TEST(RoadLauncher, RunsNothingFromTheWorkingFolder)
{
  const std::string folder = testing::TempDir() + unique_topic();
  const std::string planted = folder + "/planted";
  std::string command = "mkdir -p " + folder + " && cd " + folder;
  for (const char * name : {"dirname", "realpath", "mktemp", "timeout", "quibo_flip_publisher",
      "quibo_flip_subscriber"})
  {
    command += std::string(" && printf '#!/bin/sh\\necho ") + name + " >>" + planted +
      "\\necho .\\n' >" + name + " && chmod +x " + name;
  }
  const Result result = run(
    command + " && PATH=\":$PATH\" " + program("quibo-flip-road") + " --count 3" + isolated());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("received 3 of 3 Flip messages"), std::string::npos) << result.out;
  EXPECT_EQ(read_file(planted), "");
  run("rm -rf " + folder);
}

// With its work folder on a full file system, the programs cannot write their reports: the run
// fails with one line instead of ending well with nothing to show. The file system is a small
// tmpfs, filled up, in a mount namespace of the test's own.
TEST(RoadLauncher, WorkFolderOnAFullFileSystemFails)
{
  if (run("unshare -m true").status != 0) {
    GTEST_SKIP() << "no mount namespace can be made here (not root, or a container without the "
      "right)";
  }
  const std::string folder = testing::TempDir() + unique_topic();
  const Result result = run(
    "mkdir -p " + folder + " && unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs " + folder +
    " && head -c 1048576 /dev/zero >" + folder + "/fill 2>/dev/null; TMPDIR=" + folder + " " +
    program("quibo-flip-road") + " --count 3" + isolated() + "'; s=$?; rmdir " + folder +
    "; exit $s");
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.err.find("quibo_flip_"), 0u) << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  EXPECT_EQ(result.out, "");
}

// Samples of another layout under Flip's type name are no Flip messages: the Cyclone subscriber
// drops them, as the Fast DDS one does, and says so in its one line.
TEST(RoadFailure, CycloneSubscriberDropsOtherLayouts)
{
  const std::string prefix = exec_prefix().empty() ? "" : exec_prefix() + " ";
  for (const char * octets : {"1000", "60000"}) {
    const std::string topic = unique_topic();
    const std::string pair = isolated(topic);
    const Result result = run(
      prefix + QUIBO_FOREIGN_LAYOUT_PUBLISHER + " " + octets + " 3" + pair + " >/dev/null 2>&1 & " +
      program("quibo_flip_cyclone_subscriber") + " --count 3 --timeout 10" + pair +
      "; s=$?; wait; exit $s");
    EXPECT_EQ(result.status, 1) << octets << "\n" << result.err;
    // The publisher may have left before the second without a message, or after it.
    const std::string start = "quibo_flip_cyclone_subscriber: received 0 of 3 Flip messages on "
      "rt/" + topic + ", then ";
    const std::string end = "; dropped 3 samples under quibo_turtlesim_controller::msg::dds_::"
      "Flip_ not in its wire form (the first of " + std::to_string(std::atoi(octets) + 4) +
      " octets)\n";
    EXPECT_EQ(result.err.rfind(start, 0), 0u) << result.err;
    EXPECT_TRUE(
      result.err.size() > end.size() &&
      result.err.compare(result.err.size() - end.size(), end.size(), end) == 0) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_EQ(result.out, "") << octets;
  }
}

// A subscriber that goes away in the middle of a run makes the publisher fail with one line,
// though every write and every wait for acknowledgements then succeeds at once for want of a
// reader: stopped, or killed (gone once its lease runs out), whichever middleware each end runs.
TEST(RoadFailure, PublisherFailsWhenTheSubscriberLeaves)
{
  struct LeaveCase
  {
    const char * publisher;
    const char * subscriber;
    const char * transport;
    const char * signal;
  };
  const LeaveCase cases[] = {
    {"quibo_flip_publisher", "quibo_flip_subscriber", "shm", "TERM"},
    {"quibo_flip_publisher", "quibo_flip_subscriber", "shm", "KILL"},
    {"quibo_flip_cyclone_publisher", "quibo_flip_cyclone_subscriber", "udp", "KILL"},
    {"quibo_flip_cyclone_publisher", "quibo_flip_subscriber", "udp", "KILL"},
    {"quibo_flip_publisher", "quibo_flip_cyclone_subscriber", "udp", "KILL"},
  };
  // The cases wait for leases to run out (7.5 s): at once.
  std::vector<std::pair<std::string, std::future<Result>>> runs;
  for (const LeaveCase & leave : cases) {
    const std::string what = std::string(leave.subscriber) + " stopped by SIG" + leave.signal +
      " under " + leave.publisher + " over " + leave.transport;
    const bool fastdds = std::string(leave.publisher) == "quibo_flip_publisher" ||
      std::string(leave.subscriber) == "quibo_flip_subscriber";
    const std::string reason = unsupported_transport(leave.transport, fastdds);
    if (!reason.empty()) {
      std::printf("skipped \"%s\": %s\n", what.c_str(), reason.c_str());
      continue;
    }
    // The subscriber goes once the publisher shows progress: messages are on their way.
    const std::string many = " --count 10000000 --timeout 60 --peer-timeout 30 --transport " +
      std::string(leave.transport) + isolated();
    const std::string progress = testing::TempDir() + unique_topic() + ".progress";
    const std::string command = program(leave.subscriber) + many + " >/dev/null 2>&1 & s=$!; " +
      "(until [ -s " + progress + " ]; do sleep 0.1; done; kill -" + leave.signal + " $s) & " +
      "w=$!; " + program(leave.publisher) + many + " --progress-file " + progress +
      "; r=$?; kill $w $s 2>/dev/null; wait; rm -f " + progress + "; exit $r";
    runs.emplace_back(what, std::async(std::launch::async, run, command));
  }
  for (auto & [what, future] : runs) {
    const Result result = future.get();
    EXPECT_EQ(result.status, 1) << what << "\n" << result.err;
    EXPECT_EQ(result.err.find("quibo_flip_"), 0u) << what << "\n" << result.err;
    EXPECT_NE(result.err.find("subscriber left"), std::string::npos) << what << "\n" <<
      result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << what << "\n" << result.err;
  }
}

// --timeout bounds a pause, not a run: a run longer than it completes while the messages keep
// coming; and with its output not on a terminal, it shows no progress. The timeout leaves room
// for the pauses of a loaded or emulated machine; the count makes the run longer than that
// (about 6 s natively, 300000 messages; under an emulator, a fifth of them take longer).
TEST(RoadAtScale, RunLongerThanTheTimeoutCompletes)
{
  const std::string count = exec_prefix().empty() ? "300000" : "60000";
  const Result result = run(
    program("quibo-flip-road") + " --count " + count + " --timeout 5" + isolated());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(
    result.out.find("received " + count + " of " + count + " Flip messages"),
    std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("messages/s, "), std::string::npos) << result.out;
}

// On a terminal, the launcher shows one progress line for each program while the run lasts,
// then erases them and prints the reports; whichever middleware each program runs.
TEST(RoadAtScale, ProgressOnATerminal)
{
  struct ProgressCase
  {
    const char * vendors;
    const char * publisher;
    const char * subscriber;
    // Enough for a run of more than a second, after which the lines appear.
    const char * count;
  };
  const ProgressCase cases[] = {
    {"fastdds:fastdds", "quibo_flip_publisher", "quibo_flip_subscriber", "60000"},
    {"cyclone:cyclone", "quibo_flip_cyclone_publisher", "quibo_flip_cyclone_subscriber", "400000"},
  };
  for (const ProgressCase & road : cases) {
    const Result result = run(
      "script -qec '" + program("quibo-flip-road") + " --count " + road.count + " --vendors " +
      road.vendors +
      isolated() + "' /dev/null");
    ASSERT_EQ(result.status, 0) << road.vendors << "\n" << result.out;
    const std::string & out = result.out;
    const size_t sent = out.find(std::string(road.publisher) + ": sent ");
    const size_t received = out.find(std::string(road.subscriber) + ": received ");
    const size_t report = out.find(
      std::string(
        road.publisher) + ": wrote " + road.count + " Flip messages");
    ASSERT_NE(report, std::string::npos) << road.vendors << "\n" << out;
    EXPECT_LT(sent, report) << road.vendors << "\n" << out;
    EXPECT_LT(received, report) << road.vendors << "\n" << out;
    EXPECT_NE(
      out.find(std::string(" of ") + road.count + ", "),
      std::string::npos) << road.vendors << "\n" << out;
    EXPECT_NE(out.find(" s left"), std::string::npos) << road.vendors << "\n" << out;
    // Erased before the reports: the last thing drawn before them clears the second line and
    // goes back up to the first, cleared already.
    const std::string erased = "\033[K\033[1A";
    EXPECT_EQ(out.compare(report - erased.size(), erased.size(), erased), 0) <<
      road.vendors << "\n" << out;
  }
}

// Runs the program with the arguments and checks that it refuses them as a usage error: exit 2,
// no output, and one line on stderr, under the program's name, that holds the reason.
void expect_usage_error(
  const std::string & name, const std::string & arguments, const std::string & reason)
{
  const std::string what = name + arguments;
  // A short peer timeout bounds the run should the arguments be taken.
  const Result result = run(program(name.c_str()) + isolated() + " --peer-timeout 1" + arguments);
  EXPECT_EQ(result.status, 2) << what << "\n" << result.err;
  EXPECT_EQ(result.err.rfind(name + ": ", 0), 0u) << what << "\n" << result.err;
  EXPECT_NE(result.err.find(reason), std::string::npos) << what << "\n" << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << what << "\n" << result.err;
  EXPECT_EQ(result.out, "") << what;
}

// A bad option value: the shell words of the value and what the one line must say.
struct BadValueCase
{
  const char * option;
  std::string value;
  std::string reason;
};

// Every bad value or option is a usage error of each program and of the launcher, before anything
// starts: exit 2 and one line that names the program that was run (the launcher's name also for
// what the programs' parsers found), also for values that would make the launcher's arithmetic
// go wrong and for topics that Fast DDS or ROS 2 cannot carry.
TEST(RoadFailure, BadValuesAreUsageErrorsOfEveryProgram)
{
  const std::string longest(248, 't');
  const BadValueCase cases[] = {
    {"--peer-timeout", "nan", "bad value of --peer-timeout: nan"},
    {"--peer-timeout", "-nan", "bad value of --peer-timeout: -nan"},
    {"--peer-timeout", "-100", "bad value of --peer-timeout: -100"},
    {"--timeout", "nan", "bad value of --timeout: nan"},
    {"--timeout", "-20", "bad value of --timeout: -20"},
    {"--timeout", "inf", "bad value of --timeout: inf"},
    {"--topic", longest + "t", "bad value of --topic: 249 characters, at most 248 "},
    {"--topic", "/" + longest + "t", "bad value of --topic: 249 characters, at most 248 "},
    {"--topic", "''", "bad value of --topic: the name is empty"},
    {"--topic", "/", "bad value of --topic: the name is empty"},
    {"--topic", "flip-1", "bad value of --topic: character 5 ('-') is not a letter, digit, _ or /"},
    {"--topic", "'~/flip'", "bad value of --topic: character 1 ('~') is not a letter"},
    {"--topic", "'flip/{node}'", "bad value of --topic: character 6 ('{') is not a letter"},
    {"--topic", "\"$(printf 'a\\nb')\"", "bad value of --topic: character 2 (byte 0x0a) is not"},
    {"--topic", "9flip", "bad value of --topic: character 1 ('9') starts a token with a digit"},
    {"--topic", "/flip/2", "bad value of --topic: character 7 ('2') starts a token with a digit"},
    {"--topic", "flip//a", "bad value of --topic: two slashes at character 6"},
    {"--topic", "flip/", "bad value of --topic: the name ends with /"},
    {"--qos-profile", "latched", "bad value of --qos-profile: latched (allowed: default, "
      "sensor_data, services_default, parameters, system_default)"},
    {"--qos-reliability", "reliable_enough",
      "bad value of --qos-reliability: reliable_enough (allowed: reliable, best_effort, "
      "system_default)"},
    {"--qos-durability", "transient", "bad value of --qos-durability: transient (allowed: "
      "transient_local, volatile, system_default)"},
    {"--qos-history", "KEEP_LAST", "bad value of --qos-history: KEEP_LAST (allowed: keep_last, "
      "keep_all, system_default)"},
    {"--qos-depth", "0", "bad value of --qos-depth: 0 (allowed: 1 to 100000)"},
    {"--qos-depth", "100001", "bad value of --qos-depth: 100001 (allowed: 1 to 100000)"},
    {"--qos-depth", "-5", "bad value of --qos-depth: -5 (allowed: 1 to 100000)"},
    {"--qos-depth", "10x", "bad value of --qos-depth: 10x (allowed: 1 to 100000)"},
    {"--count", "-5", "bad value of --count: -5 (see --help)"},
    {"--count=-5", "", "bad value of --count: -5 (see --help)"},
    {"--count", "", "missing value of --count (see --help)"},
    {"--bogus", "", "unknown option --bogus (see --help)"},
    {"--bogus", "4", "unknown option --bogus (see --help)"},
    {"--bogus=4", "", "unknown option --bogus (see --help)"},
    {"--help=4", "", "--help takes no value (see --help)"},
    {"--package", "nothing", "unknown package nothing (known: quibo_msg, "
      "quibo_turtlesim_controller) (see --help)"},
  };
  for (const char * name : {"quibo-flip-road", "quibo_flip_publisher", "quibo_flip_subscriber",
      "quibo_flip_cyclone_publisher", "quibo_flip_cyclone_subscriber"})
  {
    for (const BadValueCase & bad : cases) {
      expect_usage_error(name, std::string(" ") + bad.option + " " + bad.value, bad.reason);
    }
  }
}

// The command of a vendor's program ("fastdds" or "cyclone") of a role.
std::string vendor_program(const std::string & vendor, const char * role)
{
  return program(
    ("quibo_flip_" + std::string(vendor == "cyclone" ? "cyclone_" : "") + role).c_str());
}

// A pairing of QoS options: a publisher and a subscriber of the given vendors, each with its own
// options, and what each must end with.
struct QosCase
{
  const char * name;
  const char * package;
  const char * transport;
  const char * publisher;
  const char * subscriber;
  std::string publisher_options;
  std::string subscriber_options;
  int publisher_status;
  int subscriber_status;
  // In the publisher's stdout (status 0) or its one stderr line (otherwise).
  std::string publisher_says;
  // The same for the subscriber.
  std::string subscriber_says;
  // The subscriber starts a second after the publisher, which sends before any subscriber.
  bool late_subscriber = false;
};

// Names the case in googletest's messages.
void PrintTo(const QosCase & qos, std::ostream * out)
{
  *out << qos.name;
}

class RoadQos : public testing::TestWithParam<QosCase>
{
};

// Where the text of a program's outcome must be: its stdout after success, its one stderr line
// after a failure; empty when it is there.
std::string outcome_fault(
  const char * who, int status, int expected, const std::string & out, const std::string & err,
  const std::string & says)
{
  const std::string & where = expected == 0 ? out : err;
  if (status != expected || where.find(says) == std::string::npos ||
    (expected != 0 && err.find('\n') != err.size() - 1))
  {
    return std::string(who) + " ended with " + std::to_string(status) + ", not " +
           std::to_string(expected) + " with \"" + says + "\"; stdout:\n" + out + "stderr:\n" +
           err;
  }
  return "";
}

// Each pairing of QoS matches or refuses to as DDS's request-offered rule says, and reports it:
// the adaptive subscriber hears publishers of every profile and says what it chose; with a QoS
// that allows losses it says how many arrived and succeeds; an incompatible pairing ends both
// programs with the line that names the policy.
TEST_P(RoadQos, MatchesAndReportsAsTheQosSays)
{
  const QosCase & qos = GetParam();
  const std::string reason = unsupported_transport(
    qos.transport, std::string(qos.publisher) == "fastdds" ||
    std::string(qos.subscriber) == "fastdds");
  if (!reason.empty()) {
    GTEST_SKIP() << reason;
  }
  const std::string base = testing::TempDir() + "road_qos_" + std::to_string(getpid()) + "_" +
    std::to_string(next_serial());
  const std::string common = " --package " + std::string(qos.package) + " --transport " +
    qos.transport + " --peer-timeout 20" + isolated();
  const std::string subscriber = vendor_program(qos.subscriber, "subscriber") + common + " " +
    qos.subscriber_options + " >" + base + ".out 2>" + base + ".err; echo $? >" + base +
    ".status";
  const std::string publisher = vendor_program(qos.publisher, "publisher") + common + " " +
    qos.publisher_options;
  const Result result = run(
    qos.late_subscriber ?
    publisher + " & p=$!; sleep 1; " + subscriber + "; wait $p" :
    "(" + subscriber + ") & " + publisher + "; p=$?; wait; exit $p");
  const std::string out = read_file(base + ".out");
  const std::string err = read_file(base + ".err");
  const int status = std::atoi(read_file(base + ".status").c_str());
  for (const char * suffix : {".out", ".err", ".status"}) {
    std::remove((base + suffix).c_str());
  }
  EXPECT_EQ(
    outcome_fault(
      "publisher", result.status, qos.publisher_status, result.out, result.err,
      qos.publisher_says), "");
  EXPECT_EQ(
    outcome_fault("subscriber", status, qos.subscriber_status, out, err, qos.subscriber_says), "");
}

// The adaptive subscriber's QoS line for one publisher that offers reliability and durability.
std::string adapted_to(const std::string & reliability, const std::string & durability)
{
  return "qos: " + reliability + ", " + durability + ", keep_all; reliability and durability " +
         "adapted to the 1 publisher found, which offers " + reliability + ", " + durability;
}

// Every message of a run whose QoS promises them all: the subscriber's count line.
std::string all_of(const std::string & count)
{
  return "received " + count + " of " + count + " Flip messages\n";
}

const char kIncompatibleWriter[] =
  "requests a QoS incompatible with this writer's: reliability (this writer offers best_effort)";
const char kIncompatibleReader[] =
  "offers a QoS incompatible with this reader's: reliability (this reader requests reliable)";
const char kKeepLastWriter[] = "keep_last 10: written without waiting for readers";
const char kLateVolatile[] = "received 0 of 10 Flip messages; 10 did not arrive, which volatile "
  "allows (written before this reader matched";

INSTANTIATE_TEST_SUITE_P(
  ProfilesAndPairings, RoadQos, testing::Values(
    // A default ROS 2 publisher: reliable, volatile, keep_last 10; as ROS 2's, it never waits
    // for its readers while it writes, and a reader that falls behind loses what its history
    // lets go, which volatile allows.
    QosCase{"default_shm", "quibo_msg", "shm", "fastdds", "fastdds", "--count 300 --qos-profile "
      "default", "--count 300", 0, 0, "qos: reliable, volatile, keep_last 10; as given: "
      "--qos-profile default", adapted_to("reliable", "volatile")},
    QosCase{"default_fastdds_to_fastdds", "quibo_turtlesim_controller", "udp", "fastdds",
      "fastdds", "--count 300 --qos-profile default", "--count 300", 0, 0,
      kKeepLastWriter, adapted_to("reliable", "volatile")},
    QosCase{"default_fastdds_to_cyclone", "quibo_msg", "udp", "fastdds", "cyclone",
      "--count 300 --qos-profile default", "--count 300", 0, 0,
      kKeepLastWriter, adapted_to("reliable", "volatile")},
    QosCase{"default_cyclone_to_fastdds", "quibo_turtlesim_controller", "udp", "cyclone",
      "fastdds", "--count 300 --qos-profile default", "--count 300", 0, 0,
      kKeepLastWriter, adapted_to("reliable", "volatile")},
    QosCase{"default_cyclone_to_cyclone", "quibo_msg", "udp", "cyclone", "cyclone",
      "--count 300 --qos-profile default", "--count 300", 0, 0,
      kKeepLastWriter, adapted_to("reliable", "volatile")},
    // A volatile reader that comes after the writes is owed nothing written before it matched:
    // it says what it missed and why, and succeeds.
    QosCase{"late_volatile_shm", "quibo_msg", "shm", "fastdds", "fastdds",
      "--count 10 --subscribers 0 --qos-durability volatile", "--count 10", 0, 0,
      "every matched reader acknowledged all 10", kLateVolatile, true},
    QosCase{"late_volatile_fastdds_to_cyclone", "quibo_turtlesim_controller", "udp", "fastdds",
      "cyclone", "--count 10 --subscribers 0 --qos-durability volatile", "--count 10", 0, 0,
      "every matched reader acknowledged all 10", kLateVolatile, true},
    QosCase{"late_volatile_cyclone_to_fastdds", "quibo_msg", "udp", "cyclone", "fastdds",
      "--count 10 --subscribers 0 --qos-durability volatile", "--count 10", 0, 0,
      "every matched reader acknowledged all 10", kLateVolatile, true},
    QosCase{"late_volatile_cyclone_to_cyclone", "quibo_turtlesim_controller", "udp", "cyclone",
      "cyclone", "--count 10 --subscribers 0 --qos-durability volatile", "--count 10", 0, 0,
      "every matched reader acknowledged all 10", kLateVolatile, true},
    // A sensor publisher: best_effort, volatile; what arrives is reported, losses are no failure.
    QosCase{"sensor_data_shm", "quibo_turtlesim_controller", "shm", "fastdds", "fastdds",
      "--count 2000 --qos-profile sensor_data", "--count 2000", 0, 0,
      "best_effort: nothing is acknowledged", adapted_to("best_effort", "volatile")},
    QosCase{"sensor_data_fastdds_to_fastdds", "quibo_msg", "udp", "fastdds", "fastdds",
      "--count 2000 --qos-profile sensor_data", "--count 2000", 0, 0,
      "qos: best_effort, volatile, keep_last 5; as given: --qos-profile sensor_data",
      adapted_to("best_effort", "volatile")},
    QosCase{"sensor_data_fastdds_to_cyclone", "quibo_turtlesim_controller", "udp", "fastdds",
      "cyclone", "--count 2000 --qos-profile sensor_data", "--count 2000", 0, 0,
      "best_effort: nothing is acknowledged", adapted_to("best_effort", "volatile")},
    QosCase{"sensor_data_cyclone_to_fastdds", "quibo_msg", "udp", "cyclone", "fastdds",
      "--count 2000 --qos-profile sensor_data", "--count 2000", 0, 0,
      "best_effort: nothing is acknowledged", adapted_to("best_effort", "volatile")},
    // A shallow reader against a backlog: what arrived is reported, the run succeeds.
    QosCase{"shallow_reader_cyclone_to_cyclone", "quibo_turtlesim_controller", "udp", "cyclone",
      "cyclone", "--count 3000", "--count 3000 --qos-depth 1", 0, 0,
      "every matched reader acknowledged all 3000", "qos: reliable, transient_local, keep_last "
      "1; reliability and durability adapted to the 1 publisher found"},
    // A latched topic: the transient-local publisher sends before any subscriber exists; the
    // subscriber that comes later gets the history.
    QosCase{"late_join_shm", "quibo_msg", "shm", "fastdds", "fastdds",
      "--count 50 --subscribers 0", "--count 50", 0, 0,
      "every matched reader acknowledged all 50", all_of("50") + "  " +
      adapted_to("reliable", "transient_local"), true},
    QosCase{"late_join_fastdds_to_cyclone", "quibo_turtlesim_controller", "udp", "fastdds",
      "cyclone", "--count 50 --subscribers 0", "--count 50", 0, 0,
      "every matched reader acknowledged all 50", all_of("50") + "  " +
      adapted_to("reliable", "transient_local"), true},
    QosCase{"late_join_cyclone_to_fastdds", "quibo_msg", "udp", "cyclone", "fastdds",
      "--count 50 --subscribers 0 --qos-depth 50", "--count 50", 0, 0,
      "qos: reliable, transient_local, keep_last 50", all_of("50") + "  " +
      adapted_to("reliable", "transient_local"), true},
    QosCase{"late_join_cyclone_to_cyclone", "quibo_turtlesim_controller", "udp", "cyclone",
      "cyclone", "--count 50 --subscribers 0", "--count 50", 0, 0,
      "every matched reader acknowledged all 50", all_of("50") + "  " +
      adapted_to("reliable", "transient_local"), true},
    // An explicitly reliable subscriber against a best-effort publisher: no match, both say why.
    QosCase{"incompatible_shm", "quibo_msg", "shm", "fastdds", "fastdds",
      "--qos-profile sensor_data", "--qos-reliability reliable", 1, 1, kIncompatibleWriter,
      kIncompatibleReader},
    QosCase{"incompatible_fastdds_to_cyclone", "quibo_turtlesim_controller", "udp", "fastdds",
      "cyclone", "--qos-profile sensor_data", "--qos-reliability reliable", 1, 1,
      kIncompatibleWriter, kIncompatibleReader},
    QosCase{"incompatible_cyclone_to_fastdds", "quibo_msg", "udp", "cyclone", "fastdds",
      "--qos-profile sensor_data", "--qos-reliability reliable", 1, 1, kIncompatibleWriter,
      kIncompatibleReader},
    QosCase{"incompatible_cyclone_to_cyclone", "quibo_turtlesim_controller", "udp", "cyclone",
      "cyclone", "--qos-reliability best_effort", "--qos-profile default --qos-reliability "
      "reliable", 1, 1, kIncompatibleWriter, kIncompatibleReader},
    // A volatile ROS 2 publisher against a subscriber that insists on transient_local.
    QosCase{"incompatible_durability", "quibo_msg", "udp", "fastdds", "cyclone",
      "--qos-profile default", "--qos-durability transient_local --qos-reliability reliable", 1,
      1, "requests a QoS incompatible with this writer's: durability (this writer offers "
      "volatile)", "offers a QoS incompatible with this reader's: durability (this reader "
      "requests transient_local)"}),
  [](const testing::TestParamInfo<QosCase> & param) {return std::string(param.param.name);});

// What a program's --help must list and must not, as option names at the start of a line.
struct HelpCase
{
  const char * program;
  std::vector<std::string> listed;
  std::vector<std::string> not_listed;
};

// Each program's --help lists exactly the options it takes, with its own defaults; every
// program takes --name=value and answers --version with the package's version.
TEST(RoadCommandLine, EachProgramListsAndTakesItsOwnOptions)
{
  const HelpCase cases[] = {
    {"quibo_flip_publisher", {"--transport shm|udp", "--peer ADDRESS", "--subscribers N",
        "--qos-profile P"}, {"--python-path ", "--vendors "}},
    {"quibo_flip_subscriber", {"--transport shm|udp", "--peer ADDRESS", "--python-path DIR",
        "--qos-depth N"}, {"--subscribers ", "--vendors "}},
    {"quibo_flip_cyclone_publisher", {"--transport udp ", "--subscribers N", "--qos-history H"},
      {"--transport shm", "--peer ", "--python-path ", "--vendors "}},
    {"quibo_flip_cyclone_subscriber", {"--transport udp ", "--qos-reliability R"},
      {"--transport shm", "--peer ", "--subscribers ", "--python-path ", "--vendors "}},
    {"quibo-flip-road", {"--vendors PUB:SUB", "--transport shm|udp", "--subscribers N",
        "--python-path DIR", "--qos-durability D"}, {"--progress-file "}},
  };
  for (const HelpCase & help : cases) {
    const Result result = run(program(help.program) + " --count=7 --domain=3 --help");
    ASSERT_EQ(result.status, 0) << help.program << "\n" << result.err;
    EXPECT_EQ(result.out.rfind(std::string("Usage: ") + help.program + " [options]\n", 0), 0u) <<
      result.out;
    for (const std::string & option : help.listed) {
      EXPECT_NE(result.out.find("\n  " + option), std::string::npos) << help.program << ": " <<
        option << "\n" << result.out;
    }
    for (const std::string & option : help.not_listed) {
      EXPECT_EQ(result.out.find("\n  " + option), std::string::npos) << help.program << ": " <<
        option << "\n" << result.out;
    }
    const Result version = run(program(help.program) + " --version");
    EXPECT_EQ(version.status, 0) << help.program << "\n" << version.err;
    EXPECT_EQ(
      version.out,
      std::string(help.program) + " (quibo_flip_road) " QUIBO_DEMO_VERSION "\n");
  }
  // Run bare, a Cyclone DDS program waits for its peer over UDP, as its help says.
  const Result bare = run(
    program("quibo_flip_cyclone_subscriber") + " --peer-timeout=0.5" +
    isolated());
  EXPECT_EQ(bare.status, 1) << bare.err;
  EXPECT_NE(bare.err.find("no publisher appeared"), std::string::npos) << bare.err;
}

// Installed, every program is in bin/ and, for ROS 2 tools, in lib/quibo_flip_road/, and runs
// from either. A symlink install (colcon build --symlink-install) writes its links into the
// build's own prefix whatever prefix it is given: there the test reads that prefix, which the
// build installed before the tests run.
TEST(RoadInstall, ProgramsInBinAndInTheLibFolderOfThePackage)
{
  std::string prefix = QUIBO_DEMO_SYMLINK_INSTALL_PREFIX;
  const bool own_prefix = prefix.empty();
  if (own_prefix) {
    prefix = testing::TempDir() + "road_install_" + std::to_string(getpid());
    const Result install = run(
      std::string("'" CMAKE_COMMAND "' --install '" QUIBO_DEMO_BUILD_DIR "' --prefix ") + prefix);
    ASSERT_EQ(install.status, 0) << install.err;
  }
  for (const char * name : {"quibo-flip-road", "quibo_flip_publisher", "quibo_flip_subscriber",
      "quibo_flip_cyclone_publisher", "quibo_flip_cyclone_subscriber"})
  {
    for (const std::string folder : {"/bin/", "/lib/quibo_flip_road/"}) {
      const std::string path = prefix + folder + name;
      const bool launcher = std::string(name) == "quibo-flip-road";
      const Result result = run(
        (launcher || exec_prefix().empty() ? "" : exec_prefix() + " ") + path + " --version");
      EXPECT_EQ(result.status, 0) << path << "\n" << result.err;
      EXPECT_EQ(result.out.rfind(std::string(name) + " (quibo_flip_road) ", 0), 0u) << path;
    }
  }
  if (own_prefix) {
    run("rm -rf " + prefix);
  }
}

// An install copied and then moved as a whole loads the introspection libraries from its own
// place: the Cyclone programs find them from their own folder, never where the build found them,
// nor where the copy was first made, where the test plants a library that is no ELF file. The copy
// holds the road's install and each library's folder at its place below the install's base.
TEST(RoadInstall, MovedInstallLoadsItsOwnIntrospectionLibraries)
{
  if (!std::string(QUIBO_DEMO_SYMLINK_INSTALL_PREFIX).empty()) {
    GTEST_SKIP() << "a symlink install leads into the build tree, which does not move";
  }
  const std::string prefix = QUIBO_DEMO_INSTALL_PREFIX;
  const std::string base = prefix.substr(0, prefix.rfind('/'));
  const std::string first = testing::TempDir() + "road_copied_" + std::to_string(getpid());
  const std::string moved = first + "_moved";
  std::map<std::string, std::string> libraries;  // package -> its library's path below the base
  std::string copy = "'" CMAKE_COMMAND "' --install '" QUIBO_DEMO_BUILD_DIR "' --prefix '" + first +
    prefix.substr(base.size()) + "' >/dev/null";
  std::string plant = "true";
  std::istringstream dirs{QUIBO_DEMO_INTROSPECTION_DIRS};
  for (std::string entry; std::getline(dirs, entry, '|'); ) {
    const std::string package = entry.substr(0, entry.find('='));
    const std::string dir = entry.substr(entry.find('=') + 1);
    if (dir.rfind(base + "/", 0) != 0) {
      GTEST_SKIP() << dir << " lies outside the install's base " << base << ", and stays";
    }
    const std::string folder = dir.substr(base.size());
    const std::string library = folder + "/lib" + package +
      "__rosidl_typesupport_introspection_c.so";
    libraries[package] = library;
    copy += " && mkdir -p '" + first + folder + "' && cp -L '" + base + library + "' '" + first +
      folder + "/'";
    plant += " && mkdir -p '" + first + folder + "' && echo planted >'" + first + library + "'";
  }
  const std::string move = "rm -rf '" + moved + "' && mv '" + first + "' '" + moved + "'";
  ASSERT_EQ(run(copy + " && " + move + " && " + plant).status, 0);
  char resolved[PATH_MAX];
  ASSERT_NE(realpath(moved.c_str(), resolved), nullptr);
  for (const auto & [package, library] : libraries) {
    const Result result = run(
      moved + prefix.substr(base.size()) + "/bin/quibo-flip-road --count 1 --package " + package +
      " --vendors cyclone:cyclone" + isolated());
    EXPECT_EQ(result.status, 0) << package << "\n" << result.err;
    const std::string loaded = "type support: C introspection (" + std::string(resolved) +
      library + ", loaded from the install";
    EXPECT_NE(result.out.find(loaded), std::string::npos) << loaded << "\n" << result.out;
  }
  run("rm -rf '" + first + "' '" + moved + "'");
}

// A peer receives discovery datagrams, so it must be one host: multicast, broadcast (also of a
// subnet of this host), "this network" and reserved addresses are usage errors, refused before
// anything is sent.
TEST(RoadFailure, PeersAreUnicastHostAddresses)
{
  const std::pair<const char *, const char *> cases[] = {
    {"224.0.0.1", "224.0.0.1 is a multicast address"},
    {"239.255.0.1", "239.255.0.1 is a multicast address"},
    {"255.255.255.255", "255.255.255.255 is the broadcast address"},
    {"127.255.255.255", "127.255.255.255 is the broadcast address of the subnet of lo"},
    {"0.0.0.0", "0.0.0.0 is an address of this network (0.0.0.0/8), no host"},
    {"240.0.0.1", "240.0.0.1 is a reserved address"},
  };
  for (const char * name : {"quibo-flip-road", "quibo_flip_publisher", "quibo_flip_subscriber"}) {
    for (const auto & [address, reason] : cases) {
      expect_usage_error(
        name, std::string(" --peer ") + address,
        std::string("bad value of --peer: ") + reason);
    }
  }
}

// The progress line replaces the file it is given at every update: only a regular file or a new
// name in an existing folder is taken, never a device, a pipe, a folder or a symbolic link.
TEST(RoadFailure, ProgressFileIsARegularFileOrANewName)
{
  const std::string base = testing::TempDir() + unique_topic();
  ASSERT_EQ(
    run(
      "mkdir " + base + " && mkfifo " + base + "/fifo && touch " + base + "/file && ln -s " +
      base + "/file " + base + "/link").status, 0);
  const std::pair<std::string, std::string> cases[] = {
    {"/dev/null", "not a regular file"},
    {base + "/fifo", "not a regular file"},
    {base, "a folder, not a regular file"},
    {base + "/link", "a symbolic link, not a regular file"},
    {base + "/missing/progress", "no folder " + base + "/missing"},
  };
  for (const char * name : {"quibo_flip_publisher", "quibo_flip_subscriber",
      "quibo_flip_cyclone_publisher", "quibo_flip_cyclone_subscriber"})
  {
    for (const auto & [file, problem] : cases) {
      expect_usage_error(
        name, " --progress-file " + file,
        "bad value of --progress-file: " + file + ": " + problem);
    }
  }
  // Nothing was replaced: the pipe is a pipe, the link a link.
  EXPECT_EQ(run("test -p " + base + "/fifo && test -L " + base + "/link").status, 0);
  run("rm -rf " + base);
}

// A topic name that is valid and as long as Fast DDS discovery carries.
struct TopicCase
{
  const char * what;
  const char * transport;
  std::string topic;
  std::string dds_name;
};

// Fills a name out with "x" to 248 characters, the longest that travels.
std::string longest_name(const std::string & start)
{
  return start + std::string(248 - start.size(), 'x');
}

// Names the case in googletest's messages, which otherwise show its bytes, padding included.
void PrintTo(const TopicCase & topic, std::ostream * out)
{
  *out << topic.what;
}

class RoadTopic : public testing::TestWithParam<TopicCase>
{
};

// The longest names travel, absolute (leading /) or relative, with tokens.
TEST_P(RoadTopic, LongestNamesTravel)
{
  const TopicCase & topic = GetParam();
  const std::string reason = unsupported_transport(topic.transport);
  if (!reason.empty()) {
    GTEST_SKIP() << reason;
  }
  const Result result = run(
    program("quibo-flip-road") + " --count 3 --peer-timeout 5" +
    " --transport " + topic.transport + isolated(topic.topic));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(
    result.out.find("on " + topic.dds_name + " over " + topic.transport),
    std::string::npos) << result.out;
  EXPECT_NE(result.out.find("received 3 of 3"), std::string::npos);
}

// A case of a topic name and the DDS name it travels under: "rt/" and the name without its
// leading slash.
TopicCase topic_case(const char * what, const char * transport, const std::string & topic)
{
  return {what, transport, topic, "rt/" + topic.substr(topic.front() == '/' ? 1 : 0)};
}

INSTANTIATE_TEST_SUITE_P(
  RelativeAndAbsolute, RoadTopic, testing::Values(
    topic_case("relative_over_shm", "shm", longest_name(unique_topic() + "/a_1/_b/c")),
    topic_case("absolute_over_udp", "udp", "/" + longest_name(unique_topic() + "/"))),
  [](const testing::TestParamInfo<TopicCase> & param) {return std::string(param.param.what);});

// Returns the parent of every process, by process id.
std::map<pid_t, pid_t> parents()
{
  std::map<pid_t, pid_t> parent;
  DIR * proc = opendir("/proc");
  for (dirent * entry = proc != nullptr ? readdir(proc) : nullptr; entry != nullptr;
    entry = readdir(proc))
  {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    const std::string stat = read_file("/proc/" + std::string(entry->d_name) + "/stat");
    const size_t end_of_name = stat.rfind(')');
    int ppid = 0;
    if (pid > 0 && end_of_name != std::string::npos &&
      std::sscanf(stat.c_str() + end_of_name + 1, " %*c %d", &ppid) == 1)
    {
      parent[pid] = ppid;
    }
  }
  if (proc != nullptr) {
    closedir(proc);
  }
  return parent;
}

// Adds the files under /dev/shm that a process has mapped or open.
void add_process_shm_files(pid_t pid, std::set<std::string> & files)
{
  const std::string shm = "/dev/shm/";
  std::istringstream maps(read_file("/proc/" + std::to_string(pid) + "/maps"));
  for (std::string line; std::getline(maps, line); ) {
    const size_t at = line.find(shm);
    if (at != std::string::npos && line.find(" (deleted)") == std::string::npos) {
      files.insert(line.substr(at));
    }
  }
  const std::string fd_dir = "/proc/" + std::to_string(pid) + "/fd";
  DIR * fds = opendir(fd_dir.c_str());
  for (dirent * entry = fds != nullptr ? readdir(fds) : nullptr; entry != nullptr;
    entry = readdir(fds))
  {
    char target[4096];
    const ssize_t length = readlink(
      (fd_dir + "/" + entry->d_name).c_str(), target,
      sizeof(target) - 1);
    const std::string path(target, length > 0 ? static_cast<size_t>(length) : 0);
    if (path.rfind(shm, 0) == 0 && path.find(" (deleted)") == std::string::npos) {
      files.insert(path);
    }
  }
  if (fds != nullptr) {
    closedir(fds);
  }
}

// Adds, for each port file of Fast DDS's shared-memory transport (/dev/shm/fastrtps_port<N>),
// the named semaphore that guards it, which the processes open only while they lock it.
void add_port_semaphores(std::set<std::string> & files)
{
  const std::string port = "/dev/shm/fastrtps_port";
  std::set<std::string> semaphores;
  for (const std::string & file : files) {
    if (file.rfind(port, 0) == 0 && file.find('_', port.size()) == std::string::npos) {
      semaphores.insert(
        "/dev/shm/sem." + file.substr(std::string("/dev/shm/").size()) +
        "_mutex");
    }
  }
  files.insert(semaphores.begin(), semaphores.end());
}

// A command started as a shell starts a job: in a process group of its own, the stop signals
// and SIGALRM at their defaults, stdout and stderr into files. At the end, it and the
// descendants seen are killed if still running (a launcher that leaves early leaves them to
// init).
class Job
{
public:
  // Starts the command line (run by /bin/sh as "exec <command>").
  explicit Job(const std::string & command)
  : base_(testing::TempDir() + "road_job_" + std::to_string(getpid()) + "_" +
      std::to_string(next_serial()))
  {
    const std::string line = "exec " + command;
    const std::string out = base_ + ".out";
    const std::string err = base_ + ".err";
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM}) {
        std::signal(signal, SIG_DFL);
      }
      dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
      dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char *>(nullptr));
      _exit(127);
    }
    setpgid(pid_, pid_);
  }

  // Kills what is left of the job and removes its files.
  ~Job()
  {
    for (pid_t pid : seen_) {
      // Only a process that still runs a program of the demo, not one that took its id since.
      if (read_file("/proc/" + std::to_string(pid) + "/cmdline").find(QUIBO_DEMO_BIN) !=
        std::string::npos)
      {
        kill(pid, SIGKILL);
      }
    }
    if (!ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::remove((base_ + ".out").c_str());
    std::remove((base_ + ".err").c_str());
  }

  Job(const Job &) = delete;
  Job & operator=(const Job &) = delete;

  // Sends a signal to the job's first process, or to its whole process group (as Ctrl-C does).
  void signal(int number, bool to_group = false) const
  {
    kill(to_group ? -pid_ : pid_, number);
  }

  // Waits until the job has ended; false when it has not within the time.
  bool wait_for_end(std::chrono::duration<double> most)
  {
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (!ended_ && std::chrono::steady_clock::now() < deadline) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        ended_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    return ended_;
  }

  // Adds the /dev/shm files of the job's processes.
  void add_shm_files(std::set<std::string> & files)
  {
    add_process_shm_files(pid_, files);
    for (pid_t pid : descendants()) {
      seen_.insert(pid);
      add_process_shm_files(pid, files);
    }
  }

  // The last process below the job's first one whose command line holds the text (the program
  // itself rather than the timeout or emulator that starts it), or -1.
  pid_t last_descendant(const std::string & text) const
  {
    pid_t found = -1;
    for (pid_t pid : descendants()) {
      if (read_file("/proc/" + std::to_string(pid) + "/cmdline").find(text) != std::string::npos) {
        found = pid;
      }
    }
    return found;
  }

  // The exit status (128 + signal when killed), once ended.
  int status() const
  {
    return status_;
  }

  // What the job wrote to stderr so far.
  std::string err() const
  {
    return read_file(base_ + ".err");
  }

  // What the job wrote to stdout so far.
  std::string out() const
  {
    return read_file(base_ + ".out");
  }

private:
  // Returns every process below the job's first one.
  std::vector<pid_t> descendants() const
  {
    const std::map<pid_t, pid_t> parent = parents();
    std::vector<pid_t> found{pid_};
    for (size_t i = 0; i < found.size(); ++i) {
      for (const auto & [pid, ppid] : parent) {
        if (ppid == found[i]) {
          found.push_back(pid);
        }
      }
    }
    found.erase(found.begin());
    return found;
  }

  std::string base_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = -1;
  std::set<pid_t> seen_;
};

// A stop sent while messages travel.
struct StopCase
{
  const char * name;
  const char * what;
  // The program stopped; the publisher gets a subscriber of its own, stopped after it.
  const char * program;
  int signal;
  // The signal goes to the process group, as Ctrl-C sends it.
  bool to_group;
  // The subscriber is frozen before the stop, so that the publisher waits for room to write.
  bool freeze_subscriber;
  const char * line;
  int status;
  // A signal from elsewhere sent first, which must not end the program (0: none).
  int stray = 0;
};

// Waits until a job has /dev/shm files (its participants exist), then a second more for
// discovery, so that messages are on their way; returns the files of every job, with the
// semaphores of their ports.
std::set<std::string> wait_until_under_way(const std::vector<Job *> & jobs)
{
  std::set<std::string> files;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (files.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    jobs.front()->add_shm_files(files);
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (Job * job : jobs) {
    job->add_shm_files(files);
  }
  add_port_semaphores(files);
  return files;
}

// Why a stopped job did not end as a stop must end it: within 20 s, with its one line and
// status; empty when it did. A stop takes a fraction of a second; the bound leaves room for a
// sanitizer build or an emulator on a loaded machine, and is still far below the runs' own
// --timeout 60, which a program that ignored the stop would reach.
std::string stop_fault(Job & job, const char * line, int status)
{
  if (!job.wait_for_end(std::chrono::seconds(20))) {
    return "still running 20 s after the stop";
  }
  if (job.status() != status || job.err() != std::string(line) + "\n") {
    return "ended with status " + std::to_string(job.status()) + " and stderr \"" + job.err() +
           "\", not " + std::to_string(status) + " and \"" + line + "\"";
  }
  return "";
}

// Runs one stop case; returns what went wrong, empty when the programs ended as they must and
// left none of their /dev/shm files behind.
std::string run_stop_case(const StopCase & stop)
{
  const std::string many = " --count 10000000 --timeout 60 --peer-timeout 20";
  const std::string pair = isolated();
  const bool alone = std::string(stop.program) == "quibo_flip_publisher";
  std::unique_ptr<Job> subscriber;
  if (alone) {
    subscriber = std::make_unique<Job>(program("quibo_flip_subscriber") + many + pair);
  }
  Job job(program(stop.program) + many + pair);
  std::vector<Job *> jobs{&job};
  if (subscriber) {
    jobs.push_back(subscriber.get());
  }
  std::set<std::string> files = wait_until_under_way(jobs);
  std::string fault = files.empty() ? "no /dev/shm file seen" : "";
  if (stop.freeze_subscriber) {
    subscriber->signal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  if (stop.stray != 0) {
    job.signal(stop.stray);
    if (job.wait_for_end(std::chrono::milliseconds(500))) {
      fault += "ended by the stray signal with status " + std::to_string(job.status()) +
        " and stderr \"" + job.err() + "\"; ";
    }
  }
  job.signal(stop.signal, stop.to_group);
  const std::string own = stop_fault(job, stop.line, stop.status);
  fault += own.empty() ? "" : std::string(stop.program) + " " + own + "; ";
  if (subscriber) {
    subscriber->signal(SIGCONT);
    subscriber->signal(SIGTERM);
    std::string peer =
      stop_fault(*subscriber, "quibo_flip_subscriber: stopped by SIGTERM", 143);
    // Or it saw the stopped publisher leave first, and said how many messages had come.
    const std::string err = subscriber->err();
    if (subscriber->status() == 1 && err.find(", then the publisher left (") != std::string::npos &&
      err.find('\n') == err.size() - 1)
    {
      peer.clear();
    }
    fault += peer.empty() ? "" : "quibo_flip_subscriber " + peer + "; ";
  }
  subscriber.reset();
  for (const std::string & file : files) {
    if (access(file.c_str(), F_OK) == 0) {
      fault += file + " left behind; ";
      std::remove(file.c_str());
    }
  }
  return fault;
}

// Names the case in googletest's messages, which otherwise show its bytes, padding included.
void PrintTo(const StopCase & stop, std::ostream * out)
{
  *out << stop.what;
}

class RoadStop : public testing::TestWithParam<StopCase>
{
};

// SIGINT, SIGTERM, SIGHUP and SIGQUIT, to the launcher or to the publisher, stop the run at once:
// the programs end, Fast DDS removes its /dev/shm files, and one line says it was stopped, with
// the exit status 128 + the signal number; a stray SIGALRM is no stop. Fast DDS 2.9 can deadlock
// in its own teardown when a reader leaves a writer that holds unacknowledged samples (two of its
// threads take the writer's and the flow controller's locks in opposite orders); the program
// then ends by its bound, but its files stay behind. Each case therefore has three attempts, and
// every failed attempt is printed; a program that ignored a stop, or any other steady fault,
// fails all three.
TEST_P(RoadStop, SignalsEndTheRunCleanlyAndAtOnce)
{
  const StopCase & stop = GetParam();
  constexpr int kAttempts = 3;
  std::string faults;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    const std::string fault = run_stop_case(stop);
    if (fault.empty()) {
      faults.clear();
      break;
    }
    std::printf("%s, attempt %d of %d: %s\n", stop.what, attempt, kAttempts, fault.c_str());
    faults += fault;
  }
  EXPECT_EQ(faults, "") << stop.what << ": failed in all " << kAttempts << " attempts";
}

INSTANTIATE_TEST_SUITE_P(
  LauncherAndPublisher, RoadStop, testing::Values(
    StopCase{"launcher_sigterm", "SIGTERM to the launcher", "quibo-flip-road", SIGTERM, false,
      false, "quibo-flip-road: stopped by SIGTERM", 143},
    StopCase{"launcher_group_ctrl_c", "Ctrl-C to the launcher's process group",
      "quibo-flip-road", SIGINT, true, false, "quibo-flip-road: stopped by SIGINT", 130},
    StopCase{"publisher_sigterm_while_sending", "SIGTERM to the publisher while it sends",
      "quibo_flip_publisher", SIGTERM, false, false, "quibo_flip_publisher: stopped by SIGTERM",
      143},
    StopCase{"publisher_sigint_while_waiting", "SIGINT to the publisher while it waits for room",
      "quibo_flip_publisher", SIGINT, false, true, "quibo_flip_publisher: stopped by SIGINT",
      130},
    StopCase{"launcher_sighup", "SIGHUP to the launcher", "quibo-flip-road", SIGHUP, false,
      false, "quibo-flip-road: stopped by SIGHUP", 129},
    StopCase{"launcher_group_sigquit", "SIGQUIT to the launcher's process group",
      "quibo-flip-road", SIGQUIT, true, false, "quibo-flip-road: stopped by SIGQUIT", 131},
    StopCase{"publisher_sighup", "SIGHUP to the publisher", "quibo_flip_publisher", SIGHUP, false,
      false, "quibo_flip_publisher: stopped by SIGHUP", 129},
    StopCase{"publisher_stray_sigalrm", "SIGTERM to the publisher after a stray SIGALRM",
      "quibo_flip_publisher", SIGTERM, false, false, "quibo_flip_publisher: stopped by SIGTERM",
      143, SIGALRM}
  ),
  [](const testing::TestParamInfo<StopCase> & param) {return param.param.name;});

// The stop signals end the Cyclone DDS programs at once as well, with the same line and
// status, whichever end they are; the Fast DDS peer is stopped after them.
TEST(CycloneStop, ProgramsEndCleanlyAndAtOnce)
{
  const std::string reason = unsupported_transport("udp");
  if (!reason.empty()) {
    GTEST_SKIP() << reason;
  }
  struct CycloneStopCase
  {
    const char * cyclone;
    const char * peer;
    int signal;
    const char * line;
    int status;
  };
  const CycloneStopCase cases[] = {
    {"quibo_flip_cyclone_publisher", "quibo_flip_subscriber", SIGTERM,
      "quibo_flip_cyclone_publisher: stopped by SIGTERM", 143},
    {"quibo_flip_cyclone_subscriber", "quibo_flip_publisher", SIGINT,
      "quibo_flip_cyclone_subscriber: stopped by SIGINT", 130},
    {"quibo_flip_cyclone_subscriber", "quibo_flip_publisher", SIGQUIT,
      "quibo_flip_cyclone_subscriber: stopped by SIGQUIT", 131},
  };
  const std::string many = " --transport udp --count 10000000 --timeout 60 --peer-timeout 20";
  for (const CycloneStopCase & stop : cases) {
    const std::string pair = isolated();
    Job peer(program(stop.peer) + many + pair);
    Job job(program(stop.cyclone) + many + pair);
    // Discovery and the first messages, well within the run's time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    job.signal(stop.signal);
    EXPECT_EQ(stop_fault(job, stop.line, stop.status), "") << stop.cyclone;
    peer.signal(SIGTERM);
    const std::string peer_line = std::string(stop.peer) + ": stopped by SIGTERM";
    EXPECT_EQ(stop_fault(peer, peer_line.c_str(), 143), "") << stop.cyclone << ", " << stop.peer;
  }
}

// A program killed from outside is reported by the launcher in one line that names the signal,
// not as a run that outlived the launcher's limit.
TEST(RoadKilled, LauncherNamesTheSignalThatKilledAProgram)
{
  Job launcher(program("quibo-flip-road") + " --count 10000000 --timeout 60" + isolated());
  wait_until_under_way({&launcher});
  const pid_t subscriber = launcher.last_descendant("quibo_flip_subscriber");
  ASSERT_GT(subscriber, 0);
  kill(subscriber, SIGKILL);
  // The launcher notices at once; the bound leaves room for a loaded machine.
  ASSERT_TRUE(launcher.wait_for_end(std::chrono::seconds(30)));
  EXPECT_EQ(launcher.status(), 1);
  EXPECT_EQ(launcher.err(), "quibo_flip_subscriber: ended by SIGKILL\n");
}

// The text with every "{A}" and "{B}" replaced by the two domains.
std::string with_domains(std::string text, const std::string & a, const std::string & b)
{
  for (const auto & [mark, domain] : {std::pair{"{A}", a}, std::pair{"{B}", b}}) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
      text.replace(at, 3, domain);
    }
  }
  return text;
}

// Two domains of this run's own, for programs that take theirs from ROS_DOMAIN_ID.
std::pair<std::string, std::string> two_domains()
{
  const std::string first = std::to_string(quibo_demo::test_domain());
  return {first, std::to_string(quibo_demo::test_domain())};
}

// A publisher and a subscriber, each with its environment and options ({A} and {B} stand for
// two domains), and whether they meet; if not, what the subscriber's line says of the domain.
struct DomainCase
{
  const char * what;
  const char * publisher;
  const char * subscriber;
  const char * transport;
  const char * publisher_environment;
  const char * publisher_options;
  const char * subscriber_environment;
  const char * subscriber_options;
  bool meet;
  const char * searched = "";
};

// Every program takes its domain from ROS_DOMAIN_ID, and --domain overrides it: programs meet
// on the domain that both were given, by either, and never across two; the subscriber that found
// none names the domain it looked in and where that came from.
TEST(RoadTopicTools, TheDomainComesFromRosDomainIdUnlessGiven)
{
  const DomainCase cases[] = {
    {"both by the variable", "fastdds", "fastdds", "shm", "ROS_DOMAIN_ID={A}", "",
      "ROS_DOMAIN_ID={A}", "", true},
    {"the variable and --domain", "cyclone", "cyclone", "udp", "ROS_DOMAIN_ID={A}", "", "",
      "--domain {A}", true},
    {"--domain over the variable", "fastdds", "cyclone", "udp", "ROS_DOMAIN_ID={B}",
      "--domain {A}", "ROS_DOMAIN_ID={A}", "", true},
    {"two domains, shm", "fastdds", "fastdds", "shm", "ROS_DOMAIN_ID={A}", "",
      "ROS_DOMAIN_ID={B}", "", false, "(domain {B} from ROS_DOMAIN_ID, over shm, "},
    {"two domains, udp", "cyclone", "fastdds", "udp", "ROS_DOMAIN_ID={A}", "",
      "ROS_DOMAIN_ID={B}", "", false, "(domain {B} from ROS_DOMAIN_ID, over udp, "},
    {"--domain against the variable", "fastdds", "cyclone", "udp", "", "--domain {A}",
      "ROS_DOMAIN_ID={B}", "", false, "(domain {B} from ROS_DOMAIN_ID, over udp (Cyclone DDS), "},
  };
  for (const DomainCase & domain : cases) {
    const std::string reason = unsupported_transport(
      domain.transport, std::string(domain.publisher) == "fastdds" ||
      std::string(domain.subscriber) == "fastdds");
    if (!reason.empty()) {
      std::printf("skipped \"%s\": %s\n", domain.what, reason.c_str());
      continue;
    }
    const auto [a, b] = two_domains();
    const std::string topic = unique_topic();
    // Programs that meet end once the messages are through; the others wait a short while.
    const std::string common = " --count 3 --transport " + std::string(domain.transport) +
      " --topic " + topic + (domain.meet ? " --peer-timeout 30" : " --peer-timeout 2");
    const Result result = run(
      "env " + with_domains(domain.publisher_environment, a, b) + " " +
      vendor_program(domain.publisher, "publisher") + common + " " +
      with_domains(domain.publisher_options, a, b) + " >/dev/null 2>&1 & env " +
      with_domains(domain.subscriber_environment, a, b) + " " +
      vendor_program(domain.subscriber, "subscriber") + common + " " +
      with_domains(domain.subscriber_options, a, b) + "; s=$?; wait; exit $s");
    if (domain.meet) {
      EXPECT_EQ(result.status, 0) << domain.what << "\n" << result.err;
      EXPECT_NE(result.out.find(all_of("3")), std::string::npos) << domain.what << "\n" <<
        result.out;
      continue;
    }
    EXPECT_EQ(result.status, 1) << domain.what << "\n" << result.err;
    EXPECT_NE(
      result.err.find(
        "no publisher appeared on rt/" + topic + " within 2 s " +
        with_domains(domain.searched, a, b)), std::string::npos) << domain.what << "\n" <<
      result.err;
  }
  // The launcher leaves the domain to ROS_DOMAIN_ID: its publisher waits for its own subscriber
  // and for one started apart on that domain.
  const auto [a, b] = two_domains();
  const std::string topic = unique_topic();
  const Result launched = run(
    program("quibo_flip_subscriber") + " --count 3 --peer-timeout 30 --domain " + a +
    " --topic " + topic + " >/dev/null 2>&1 & ROS_DOMAIN_ID=" + a + " " +
    program("quibo-flip-road") + " --count 3 --subscribers 2 --peer-timeout 30 --topic " + topic +
    "; s=$?; wait; exit $s");
  EXPECT_EQ(launched.status, 0) << launched.err;
  EXPECT_NE(launched.out.find(all_of("3")), std::string::npos) << launched.out;
}

// A publisher's options in the forms of ros2 topic pub, and what the subscriber of count sees:
// the first and last message at least span_ms apart.
struct PublishCase
{
  const char * publisher;
  const char * subscriber;
  const char * transport;
  const char * options;
  const char * count;
  double span_ms;
};

// The span between first and last message in a subscriber's rate line, or -1.
double span_ms(const std::string & out, const std::string & count)
{
  const std::string start = "(" + count + " messages in ";
  const size_t at = out.find(start);
  return at == std::string::npos ? -1.0 : std::atof(out.c_str() + at + start.size());
}

// -r/--rate paces the messages (20 at 20 Hz span 0.95 s from first to last; on a loaded machine a
// late first arrival takes a little off, but a pace only waits, so never much), -t/--times is
// --count, -1/--once one message, whichever middleware each end runs;
// -w/--wait-matching-subscriptions is --subscribers.
TEST(RoadTopicTools, PublishesAsRos2TopicPubDoes)
{
  const PublishCase cases[] = {
    {"fastdds", "fastdds", "shm", "-r 20 -t 20", "20", 900},
    {"cyclone", "cyclone", "udp", "--rate 20 --times 20", "20", 900},
    {"fastdds", "cyclone", "udp", "--rate=40 --times=10", "10", 200},
    {"cyclone", "fastdds", "udp", "-r 40 -t 10", "10", 200},
    {"fastdds", "cyclone", "udp", "-1", "1", 0},
    {"cyclone", "fastdds", "udp", "--once", "1", 0},
  };
  for (const PublishCase & publish : cases) {
    const std::string what = std::string(publish.publisher) + "->" + publish.subscriber + " " +
      publish.options;
    const std::string reason = unsupported_transport(
      publish.transport, std::string(publish.publisher) == "fastdds" ||
      std::string(publish.subscriber) == "fastdds");
    if (!reason.empty()) {
      std::printf("skipped \"%s\": %s\n", what.c_str(), reason.c_str());
      continue;
    }
    const std::string common = " --transport " + std::string(publish.transport) +
      " --peer-timeout 30" + isolated();
    const Result result = run(
      vendor_program(publish.publisher, "publisher") + common + " " + publish.options +
      " >/dev/null 2>&1 & " + vendor_program(publish.subscriber, "subscriber") + common +
      " --count " + publish.count + "; s=$?; wait; exit $s");
    EXPECT_EQ(result.status, 0) << what << "\n" << result.err;
    EXPECT_NE(result.out.find(all_of(publish.count)), std::string::npos) << what << "\n" <<
      result.out;
    if (publish.span_ms > 0) {
      EXPECT_GE(span_ms(result.out, publish.count), publish.span_ms) << what << "\n" <<
        result.out;
    }
  }
  // Two subscribers asked for, one there: the publisher says so once its peer timeout is over.
  const std::string pair = isolated();
  const Result waited = run(
    program("quibo_flip_subscriber") + " --count 3 --peer-timeout 30" + pair +
    " >/dev/null 2>&1 & " + program("quibo_flip_publisher") + " -w 2 -t 3 --peer-timeout 2" +
    pair + "; s=$?; kill $! 2>/dev/null; wait; exit $s");
  EXPECT_EQ(waited.status, 1) << waited.err;
  EXPECT_NE(waited.err.find("only 1 of 2 subscribers appeared"), std::string::npos) << waited.err;
}

// The number of times the text holds the part.
size_t occurrences(const std::string & text, const std::string & part)
{
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// A publisher at a rate without a count and an echo (a subscriber without a count, or with
// --once), and the signals that end each.
struct UntilStoppedCase
{
  const char * publisher;
  const char * subscriber;
  const char * transport;
  int publisher_signal;
  int subscriber_signal;
  bool once = false;
};

// Waits until the job's stdout holds the part at least times times, or the job has ended; a
// bound of a minute only catches a run that makes no progress at all.
bool wait_for_output(Job & job, const std::string & part, size_t times)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (occurrences(job.out(), part) < times && std::chrono::steady_clock::now() < deadline) {
    if (job.wait_for_end(std::chrono::milliseconds(50))) {
      break;
    }
  }
  return occurrences(job.out(), part) >= times;
}

// A publisher given a rate and no count sends until SIGINT or SIGTERM, and an echo prints each
// message as YAML followed by "---" until then (with --once, the first only); both then end with
// status 0 and their report of what went through.
TEST(RoadTopicTools, RunsUntilStoppedEndWellWithTheirReport)
{
  const UntilStoppedCase cases[] = {
    {"fastdds", "fastdds", "shm", SIGINT, SIGTERM},
    {"cyclone", "cyclone", "udp", SIGTERM, SIGINT},
    {"fastdds", "cyclone", "udp", SIGINT, SIGINT},
    {"cyclone", "fastdds", "udp", SIGTERM, SIGTERM},
    {"fastdds", "fastdds", "shm", SIGINT, 0, true},
    {"cyclone", "cyclone", "udp", SIGTERM, 0, true},
  };
  const auto name = [](int signal) {return signal == SIGINT ? "SIGINT" : "SIGTERM";};
  for (const UntilStoppedCase & stop : cases) {
    const std::string what = std::string(stop.publisher) + "->" + stop.subscriber +
      (stop.once ? " --once" : "");
    const std::string reason = unsupported_transport(
      stop.transport, std::string(stop.publisher) == "fastdds" ||
      std::string(stop.subscriber) == "fastdds");
    if (!reason.empty()) {
      std::printf("skipped \"%s\": %s\n", what.c_str(), reason.c_str());
      continue;
    }
    const std::string common = " --transport " + std::string(stop.transport) + isolated();
    Job echo(vendor_program(stop.subscriber, "subscriber") + common + (stop.once ? " -1" : ""));
    Job publisher(vendor_program(stop.publisher, "publisher") + common + " -r 50");
    const std::string document = "{}\n---\n";
    ASSERT_TRUE(wait_for_output(echo, document, stop.once ? 1 : 3)) << what << "\n" <<
      echo.err();
    if (!stop.once) {
      echo.signal(stop.subscriber_signal);
    }
    ASSERT_TRUE(echo.wait_for_end(std::chrono::seconds(20))) << what;
    const std::string out = echo.out();
    EXPECT_EQ(echo.status(), 0) << what << "\n" << echo.err();
    const size_t documents = occurrences(out, document);
    EXPECT_EQ(out.rfind(document, 0), 0u) << what << "\n" << out;
    EXPECT_NE(
      out.find(
        stop.once ? all_of("1") : "received " + std::to_string(documents) +
        " Flip messages until stopped by " + name(stop.subscriber_signal) + "\n"),
      std::string::npos) << what << "\n" << out;
    if (stop.once) {
      EXPECT_EQ(documents, 1u) << what << "\n" << out;
    }
    publisher.signal(stop.publisher_signal);
    ASSERT_TRUE(publisher.wait_for_end(std::chrono::seconds(20))) << what;
    EXPECT_EQ(publisher.status(), 0) << what << "\n" << publisher.err();
    EXPECT_NE(
      publisher.out().find(std::string("sent until stopped by ") + name(stop.publisher_signal)),
      std::string::npos) << what << "\n" << publisher.out();
  }
}

// One endpoint of another type on the topic, and a program of the road's type beside it (and,
// where given, a publisher of the road's type), with what that program must end with.
struct ForeignCase
{
  const char * what;
  const char * foreign;
  const char * program;
  const char * road_publisher;
  int status;
  const char * says;
};

// Endpoints of another type on the topic never match: a subscriber neither counts nor adapts to
// a writer of another type, and a publisher ignores a reader of another type; each names them in
// one line, and when only such endpoints are there, its failure line names them.
TEST(RoadTopicTools, EndpointsOfAnotherTypeAreIgnoredAndNamed)
{
  const char * const foreign_writer = " --package quibo_msg --qos-profile sensor_data -r 50";
  // Not adaptive: the reader is there before any writer.
  const char * const foreign_reader = " --package quibo_msg --qos-profile default";
  const ForeignCase cases[] = {
    {"Fast DDS subscriber, only a foreign writer", "quibo_flip_publisher", "quibo_flip_subscriber",
      "", 1, "; 1 writer of another type on rt/{T}, ignored: quibo_msg::msg::dds_::Flip_\n"},
    {"Cyclone subscriber, only a foreign writer", "quibo_flip_publisher",
      "quibo_flip_cyclone_subscriber", "", 1,
      "; 1 writer of another type on rt/{T}, ignored: quibo_msg::msg::dds_::Flip_\n"},
    {"Fast DDS publisher, only a foreign reader", "quibo_flip_cyclone_subscriber",
      "quibo_flip_publisher", "", 1,
      "; 1 reader of another type on rt/{T}, ignored: quibo_msg::msg::dds_::Flip_\n"},
    {"Cyclone publisher, only a foreign reader", "quibo_flip_subscriber",
      "quibo_flip_cyclone_publisher", "", 1,
      "; 1 reader of another type on rt/{T}, ignored: quibo_msg::msg::dds_::Flip_\n"},
    {"Fast DDS subscriber beside a foreign writer", "quibo_flip_publisher",
      "quibo_flip_subscriber", "quibo_flip_publisher", 0,
      "adapted to the 1 publisher found, which offers reliable, transient_local\n"
      "  order: 200 in the writer's order, 0 duplicates, 0 gaps\n"
      "  1 writer of another type on rt/{T}, ignored: quibo_msg::msg::dds_::Flip_\n"},
    {"Cyclone subscriber beside a foreign writer", "quibo_flip_cyclone_publisher",
      "quibo_flip_cyclone_subscriber", "quibo_flip_cyclone_publisher", 0,
      "received 200 of 200 Flip messages\n  qos: reliable, transient_local, keep_all; "
      "reliability and durability adapted to the 1 publisher found, which offers reliable, "
      "transient_local\n  1 writer of another type on rt/{T}, ignored: "
      "quibo_msg::msg::dds_::Flip_\n"},
  };
  for (const ForeignCase & foreign : cases) {
    // Every case meets its foreign endpoint through a Fast DDS program over UDP.
    const std::string reason = unsupported_transport("udp");
    if (!reason.empty()) {
      std::printf("skipped \"%s\": %s\n", foreign.what, reason.c_str());
      continue;
    }
    const std::string topic = unique_topic();
    const std::string common = " --transport udp" + isolated(topic);
    const bool reader = std::string(foreign.foreign).find("subscriber") != std::string::npos;
    // Its writes or its wait go on until the case is over.
    Job other(
      program(foreign.foreign) + common + (reader ? foreign_reader : foreign_writer));
    // The other endpoint is up once a peer of its own type has met it.
    const Result met = run(
      program(reader ? "quibo_flip_publisher" : "quibo_flip_subscriber") + common +
      " --package quibo_msg --peer-timeout 30" + (reader ? " -1 --qos-profile default" : " -1"));
    ASSERT_EQ(met.status, 0) << foreign.what << "\n" << met.err;
    const std::string road_options = common + " --count 200 --peer-timeout " +
      (foreign.status == 0 ? "30" : "5");
    const std::string command = program(foreign.program) + road_options;
    // The road's publisher paced over two seconds, so that the program surely knows of the other
    // endpoint by the end.
    const Result result = run(
      std::string(foreign.road_publisher).empty() ? command :
      program(foreign.road_publisher) + road_options + " -r 100 >/dev/null 2>&1 & " + command +
      "; s=$?; wait; exit $s");
    std::string says = foreign.says;
    says.replace(says.find("{T}"), 3, topic);
    EXPECT_EQ(result.status, foreign.status) << foreign.what << "\n" << result.err;
    EXPECT_NE((foreign.status == 0 ? result.out : result.err).find(says), std::string::npos) <<
      foreign.what << "\n" << result.out << result.err;
    other.signal(SIGTERM);
  }
}

// A publisher of two subscribers, and the way one of them leaves early (the other takes every
// message).
struct LeaveEarlyCase
{
  const char * stays;
  const char * leaves;
  const char * transport;
  // The leaver's options, or "KILL" for a subscriber killed once messages travel.
  const char * how;
};

// A subscriber that leaves early, cleanly (--once, as ros2 topic echo --once does, or with a
// count of its own below the publisher's) or killed, neither stalls nor fails a publisher that
// still has another: the publisher ends well, and the one that stayed gets every message.
TEST(RoadTopicTools, ASubscriberThatLeavesEarlyHoldsUpNoOther)
{
  const LeaveEarlyCase cases[] = {
    {"quibo_flip_subscriber", "quibo_flip_subscriber", "shm", "--once"},
    {"quibo_flip_cyclone_subscriber", "quibo_flip_subscriber", "udp", "--count 10"},
    {"quibo_flip_subscriber", "quibo_flip_cyclone_subscriber", "udp", "--once"},
    {"quibo_flip_subscriber", "quibo_flip_subscriber", "shm", "KILL"},
    {"quibo_flip_cyclone_subscriber", "quibo_flip_subscriber", "udp", "KILL"},
    {"quibo_flip_subscriber", "quibo_flip_cyclone_subscriber", "udp", "KILL"},
  };
  for (const LeaveEarlyCase & leave : cases) {
    const std::string what = std::string(leave.leaves) + " " + leave.how + " beside " +
      leave.stays + " over " + leave.transport;
    const std::string reason = unsupported_transport(leave.transport);
    if (!reason.empty()) {
      std::printf("skipped \"%s\": %s\n", what.c_str(), reason.c_str());
      continue;
    }
    // Paced over 5 s, so that the leaver goes while messages travel; the publisher's wait for
    // progress outlasts a killed one's lease.
    const std::string common = " --transport " + std::string(leave.transport) +
      " --peer-timeout 30" + isolated();
    const std::string count = " --count 10000";
    const bool kill = std::string(leave.how) == "KILL";
    const std::string progress = testing::TempDir() + unique_topic() + ".progress";
    Job stays(program(leave.stays) + common + count + " --timeout 20");
    Job leaves(program(leave.leaves) + common + (kill ? count : std::string(" ") + leave.how));
    Job publisher(
      program("quibo_flip_publisher") + common + count + " -r 2000 --subscribers 2 --timeout 20" +
      " --progress-file " + progress);
    if (kill) {
      // The progress line appears once the publisher has sent for a second.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      while (read_file(progress).empty() && std::chrono::steady_clock::now() < deadline &&
        !publisher.wait_for_end(std::chrono::milliseconds(50)))
      {
      }
      leaves.signal(SIGKILL);
    }
    ASSERT_TRUE(publisher.wait_for_end(std::chrono::minutes(1))) << what;
    std::remove(progress.c_str());
    EXPECT_EQ(publisher.status(), 0) << what << "\n" << publisher.err();
    ASSERT_TRUE(stays.wait_for_end(std::chrono::seconds(60))) << what;
    EXPECT_EQ(stays.status(), 0) << what << "\n" << stays.err();
    EXPECT_NE(stays.out().find(all_of("10000")), std::string::npos) << what << "\n" << stays.out();
    if (!kill) {
      ASSERT_TRUE(leaves.wait_for_end(std::chrono::seconds(60))) << what;
      EXPECT_EQ(leaves.status(), 0) << what << "\n" << leaves.err();
    }
  }
}

}  // namespace
