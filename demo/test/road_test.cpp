// End-to-end tests of the demo: both processes for each package and transport, over Fast DDS and
// across Fast DDS and Cyclone DDS, also with every core busy, and the failures that must end with
// one line on stderr and a non-zero exit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// Runs a shell command line with stdout and stderr captured apart.
Result run(const std::string & command)
{
  static int serial = 0;
  const std::string base = testing::TempDir() + "road_" + std::to_string(getpid()) + "_" +
    std::to_string(serial++);
  const std::string line = "(" + command + ") >" + base + ".out 2>" + base + ".err";
  const int raw = std::system(line.c_str());
  Result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw),
    read_file(base + ".out"), read_file(base + ".err")};
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return result;
}

// Returns the path of a program of the demo.
std::string program(const char * name)
{
  return std::string(QUIBO_DEMO_BIN) + "/" + name;
}

// Options that keep one run apart from every other, also from other test processes: a domain
// and a topic of its own.
std::string isolated()
{
  static int serial = 0;
  const int pid = static_cast<int>(getpid());
  ++serial;
  return " --domain " + std::to_string(10 + (pid + serial) % 200) + " --topic flip_test_" +
         std::to_string(pid) + "_" + std::to_string(serial);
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
std::vector<std::string> publisher_lines(const std::string & vendor, const std::string & package,
  const std::string & count)
{
  if (vendor == "cyclone") {
    return {"quibo_flip_cyclone_publisher: wrote " + count + " Flip messages of " + package,
      "every matched reader acknowledged all " + count,
      "type support: C introspection (", "/lib" + package +
      "__rosidl_typesupport_introspection_c.so, loaded by file name",
      "-> Cyclone DDS topic descriptor " + package + "::msg::dds_::Flip_ (size 1, 2 ops",
      "serialized by Cyclone DDS from the C structure"};
  }
  const bool dispatch = package == "quibo_turtlesim_controller";
  return {"quibo_flip_publisher: wrote " + count + " Flip messages of " + package,
    "every matched reader acknowledged all " + count,
    std::string("type support: ") +
    (dispatch ? "rosidl_typesupport_cpp dispatch" : "C++ CDR getter")};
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
std::vector<std::string> subscriber_lines(const std::string & vendor, const std::string & package,
  const std::string & count)
{
  if (vendor == "cyclone") {
    return {"quibo_flip_cyclone_subscriber: " + package + " over udp (Cyclone DDS)",
      "received " + count + " of " + count + " Flip messages",
      "type support: C introspection (",
      "deserialized by Cyclone DDS into the C structure " + package + "__msg__Flip"};
  }
  return {"received " + count + " of " + count + " Flip messages", "\n  rate: ",
    "type support: C CDR (", "python: " + count + " of " + count + " became " + package +
    ".msg._flip.Flip objects"};
}

// Runs the road of one package between two vendors and checks every line both ends print.
void expect_road(const std::string & package, const std::string & transport,
  const std::string & publisher, const std::string & subscriber, const std::string & count)
{
  const std::string what = package + " " + publisher + "->" + subscriber + " over " + transport;
  const Result result = run(program("quibo-flip-road") + " --count " + count + " --package " +
      package + " --transport " + transport + " --vendors " + publisher + ":" + subscriber +
      isolated());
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

// Busy loops on every core for as long as the object lives, at most a bounded time.
class CpuLoad
{
public:
  // Starts one busy thread per core.
  explicit CpuLoad(std::chrono::seconds most)
  {
    const auto deadline = std::chrono::steady_clock::now() + most;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) {
      threads_.emplace_back([this, deadline] {
          while (!stop_.load(std::memory_order_relaxed) &&
          std::chrono::steady_clock::now() < deadline)
          {
          }
        });
    }
  }

  // Stops and joins the threads.
  ~CpuLoad()
  {
    stop_.store(true);
    for (std::thread & thread : threads_) {
      thread.join();
    }
  }

  CpuLoad(const CpuLoad &) = delete;
  CpuLoad & operator=(const CpuLoad &) = delete;

private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// With every core busy, discovery between the vendors runs late and unevenly; a reader that
// learns of the writer only after its first samples must still get every one of them (the
// endpoints are transient-local). Repeated for both cross-vendor pairs and both packages.
TEST(RoadUnderLoad, NothingLostBetweenVendorsWhileEveryCoreIsBusy)
{
  const CpuLoad load(std::chrono::seconds(120));
  for (int round = 0; round < 3; ++round) {
    for (const char * package : {"quibo_msg", "quibo_turtlesim_controller"}) {
      expect_road(package, "udp", "fastdds", "cyclone", "100");
      expect_road(package, "udp", "cyclone", "fastdds", "100");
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
};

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
  const FailureCase cases[] = {
    {"subscriber alone", subscriber + " --peer-timeout 0.5" + isolated(), 1,
      "quibo_flip_subscriber: no publisher appeared on rt/flip_test_"},
    {"publisher alone", publisher + " --peer-timeout 0.5" + isolated(), 1,
      "quibo_flip_publisher: no subscriber appeared on rt/flip_test_"},
    {"Cyclone subscriber alone", cyclone_subscriber + " --transport udp --peer-timeout 0.5" +
      isolated(), 1, "quibo_flip_cyclone_subscriber: no publisher appeared on rt/flip_test_"},
    {"Cyclone publisher alone", cyclone_publisher + " --transport udp --peer-timeout 0.5" +
      isolated(), 1, "quibo_flip_cyclone_publisher: no subscriber appeared on rt/flip_test_"},
    {"no introspection library for the package", cyclone_publisher +
      " --transport udp --package quibo_nothing" + isolated(), 1,
      "quibo_flip_cyclone_publisher: cannot load "
      "libquibo_nothing__rosidl_typesupport_introspection_c.so: "},
    {"fewer messages than expected",
      publisher + " --count 4" + pair + " >/dev/null 2>&1 & " + subscriber +
      " --count 10 --timeout 1" + pair + "; s=$?; wait; exit $s", 1,
      "quibo_flip_subscriber: received 4 of 10 Flip messages on rt/flip_test_"},
    {"fewer messages than expected on Cyclone DDS",
      publisher + " --transport udp --count 4" + other_pair + " >/dev/null 2>&1 & " +
      cyclone_subscriber + " --transport udp --count 10 --timeout 1" + other_pair +
      "; s=$?; wait; exit $s", 1,
      "quibo_flip_cyclone_subscriber: received 4 of 10 Flip messages on rt/flip_test_"},
    {"Cyclone DDS over shared memory", road + " --vendors cyclone:fastdds --transport shm" +
      isolated(), 2, "quibo_flip_cyclone_publisher: Cyclone DDS meets Fast DDS over UDP only"},
    {"unknown vendor", road + " --vendors fastdds:opendds" + isolated(), 2,
      "quibo-flip-road: bad value of --vendors: fastdds:opendds"},
    {"Python class missing: the launcher stops the publisher",
      "PYTHONPATH= " + road + " --python-path /nonexistent --peer-timeout 60" + isolated(), 1,
      "quibo_flip_subscriber: cannot load the Python class quibo_turtlesim_controller.msg._flip"},
    {"unknown package", road + " --package quibo_nothing" + isolated(), 2,
      "unknown package quibo_nothing (known: "},
    {"bad count", road + " --count 0" + isolated(), 2, "bad value of --count: 0"},
    {"an option without its value", road + " --count", 2, "missing value of --count"},
  };
  for (const FailureCase & failure : cases) {
    const Result result = run(failure.command);
    EXPECT_EQ(result.status, failure.status) << failure.what << "\n" << result.err;
    EXPECT_NE(result.err.find(failure.reason), std::string::npos) << failure.what << "\n" <<
      result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << failure.what << "\n" << result.err;
    EXPECT_EQ(result.out, "") << failure.what;
  }
}

}  // namespace
