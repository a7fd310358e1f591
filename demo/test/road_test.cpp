// End-to-end tests of the demo: both processes over Fast DDS for each package and transport, and
// the failures that must end with one line on stderr and a non-zero exit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

// Why the programs cannot use the transport where they run, or "" when they can.
std::string unsupported(const std::string & transport)
{
  const std::string prefix = exec_prefix();
  const std::string emulator = prefix.substr(0, prefix.find(' '));
  const std::string name = emulator.substr(emulator.rfind('/') + 1);
  if (transport == "udp" && name.rfind("qemu-", 0) == 0) {
    return name + " does not translate setsockopt(IP_MULTICAST_IF), so Fast DDS closes its " +
           "UDP sockets under it";
  }
  return "";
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

// Returns the encapsulation that this host writes, as the summary shows it.
const char * host_encapsulation()
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return "00 00 00 00";
#else
  return "00 01 00 00";
#endif
}

// One package over one transport, and how its publisher reaches the C++ CDR type support.
struct RoadCase
{
  const char * package;
  const char * transport;
  const char * route;
};

class Road : public testing::TestWithParam<RoadCase>
{
};

// Every message sent by the C++ publisher arrives in the C structure and becomes a Python Flip;
// the payload is the encapsulation and the one octet, 0.
TEST_P(Road, EveryMessageArrivesAndBecomesPythonFlip)
{
  const RoadCase & road = GetParam();
  const std::string reason = unsupported(road.transport);
  if (!reason.empty()) {
    GTEST_SKIP() << reason;
  }
  const Result result = run(program("quibo-flip-road") + " --count 25 --package " +
      road.package + " --transport " + road.transport + isolated());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  for (const std::string & expected : {
      std::string("sent 25 Flip messages of ") + road.package,
      std::string("type support: ") + road.route,
      std::string("received 25 of 25 Flip messages"),
      std::string("payload: 5 bytes per message (4-byte CDR encapsulation + 1 data octet)"),
      std::string("first message: ") + host_encapsulation() + " 00",
      std::string("\n  rate: "),
      std::string("python: 25 of 25 became ") + road.package + ".msg._flip.Flip objects"})
  {
    EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
  PackagesAndTransports, Road, testing::Values(
    RoadCase{"quibo_turtlesim_controller", "shm", "rosidl_typesupport_cpp dispatch"},
    RoadCase{"quibo_turtlesim_controller", "udp", "rosidl_typesupport_cpp dispatch"},
    RoadCase{"quibo_msg", "shm", "C++ CDR getter"},
    RoadCase{"quibo_msg", "udp", "C++ CDR getter"}),
  [](const testing::TestParamInfo<RoadCase> & param) {
    return std::string(param.param.package) + "_" + param.param.transport;
  });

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
  const std::string pair = isolated();
  const FailureCase cases[] = {
    {"subscriber alone", subscriber + " --peer-timeout 0.5" + isolated(), 1,
      "quibo_flip_subscriber: no publisher appeared on rt/flip_test_"},
    {"publisher alone", publisher + " --peer-timeout 0.5" + isolated(), 1,
      "quibo_flip_publisher: no subscriber appeared on rt/flip_test_"},
    {"fewer messages than expected",
      publisher + " --count 4" + pair + " >/dev/null 2>&1 & " + subscriber +
      " --count 10 --timeout 1" + pair + "; s=$?; wait; exit $s", 1,
      "quibo_flip_subscriber: received 4 of 10 Flip messages on rt/flip_test_"},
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
