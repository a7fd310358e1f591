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

// Tests of what every program of the road shares: how a command line in the forms of ros2 topic
// pub and echo and the ROS 2 environment settle a run, and the report lines on order and losses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "options.hpp"
#include "qos.hpp"
#include "sample_order.hpp"

namespace
{

using quibo_demo::kForever;
using quibo_demo::kUnbounded;

const quibo_demo::Program kPublisher{"publisher", "", false, true};
const quibo_demo::Program kSubscriber{"subscriber", "", false, false};
const quibo_demo::Program kCyclonePublisher{"cyclone_publisher", "", true, true};
const quibo_demo::Program kCycloneSubscriber{"cyclone_subscriber", "", true, false};

// Sets an environment variable for the life of the object, or unsets it for an empty value.
class Variable
{
public:
  Variable(const char * name, const std::string & value)
  : name_(name)
  {
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }

  ~Variable()
  {
    unsetenv(name_);
  }

  Variable(const Variable &) = delete;
  Variable & operator=(const Variable &) = delete;

private:
  const char * name_;
};

// Parses the words as a command line of the program, under the two variables; error: why not.
bool parse(
  const quibo_demo::Program & program, std::vector<std::string> words,
  quibo_demo::Options & options, std::string & error, const std::string & domain_id = "",
  const std::string & localhost_only = "")
{
  const Variable domain("ROS_DOMAIN_ID", domain_id);
  const Variable localhost("ROS_LOCALHOST_ONLY", localhost_only);
  words.insert(words.begin(), program.name);
  std::vector<char *> argv;
  for (std::string & word : words) {
    argv.push_back(word.data());
  }
  return quibo_demo::parse_options(
    program, static_cast<int>(argv.size()), argv.data(), options, error);
}

// A command line and how it settles the run.
struct RunCase
{
  const char * what;
  const quibo_demo::Program & program;
  std::vector<std::string> words;
  const char * domain_id;
  uint32_t count;
  double rate;
  uint32_t subscribers;
  bool until_stopped;
  bool echo;
  uint32_t domain;
  std::string domain_from;
  double peer_timeout;
};

// The forms of ros2 topic pub and echo, and ROS_DOMAIN_ID, settle count, rate, subscribers,
// the end of the run and the domain as those tools do; the road's own runs stay as they were.
TEST(RoadCommandLine, ShortFormsAndTheEnvironmentSettleTheRun)
{
  const RunCase cases[] = {
    {"road publisher", kPublisher, {}, "", 10, 0, 1, false, false, 0, "the default", 10},
    {"road subscriber", kSubscriber, {"--count", "10"}, "", 10, 0, 1, false, false, 0,
      "the default", 10},
    {"-r -t", kPublisher, {"-r", "20", "-t", "20"}, "", 20, 20, 1, false, false, 0,
      "the default", 10},
    {"--rate=, no count", kPublisher, {"--rate=2.5"}, "", kUnbounded, 2.5, 0, true, false, 0,
      "the default", 10},
    {"rate, no count, -w", kCyclonePublisher, {"-r", "5", "-w", "1"}, "", kUnbounded, 5, 1, true,
      false, 0, "the default", 10},
    {"-1", kPublisher, {"-1"}, "", 1, 0, 1, false, false, 0, "the default", 10},
    {"--wait-matching-subscriptions", kPublisher, {"--wait-matching-subscriptions", "3"}, "", 10,
      0, 3, false, false, 0, "the default", 10},
    {"echo", kSubscriber, {}, "", kUnbounded, 0, 1, true, true, 0, "the default", kForever},
    {"echo --once", kCycloneSubscriber, {"--once"}, "", 1, 0, 1, false, true, 0, "the default",
      kForever},
    {"echo, peer timeout given", kSubscriber, {"--peer-timeout", "2"}, "", kUnbounded, 0, 1, true,
      true, 0, "the default", 2},
    {"ROS_DOMAIN_ID", kSubscriber, {"--count", "3"}, "7", 3, 0, 1, false, false, 7,
      "ROS_DOMAIN_ID", 10},
    {"--domain over ROS_DOMAIN_ID", kPublisher, {"--domain", "9"}, "7", 10, 0, 1, false, false, 9,
      "--domain", 10},
    {"ROS_DOMAIN_ID empty", kCyclonePublisher, {}, "", 10, 0, 1, false, false, 0, "the default",
      10},
  };
  for (const RunCase & run : cases) {
    quibo_demo::Options options;
    std::string error;
    ASSERT_TRUE(parse(run.program, run.words, options, error, run.domain_id)) << run.what <<
      ": " << error;
    EXPECT_EQ(options.count, run.count) << run.what;
    EXPECT_EQ(options.rate, run.rate) << run.what;
    EXPECT_EQ(options.subscribers, run.subscribers) << run.what;
    EXPECT_EQ(options.until_stopped, run.until_stopped) << run.what;
    EXPECT_EQ(options.echo, run.echo) << run.what;
    EXPECT_EQ(options.domain, run.domain) << run.what;
    EXPECT_EQ(options.domain_from, run.domain_from) << run.what;
    EXPECT_EQ(options.peer_timeout, run.peer_timeout) << run.what;
  }
}

// A command line that is refused, and the reason.
struct RefusedCase
{
  const quibo_demo::Program & program;
  std::vector<std::string> words;
  const char * domain_id;
  const char * localhost_only;
  std::string error;
};

// Values out of range, in options and in the environment, and a depth that the history would
// drop, are refused with a reason that names the option or the variable.
TEST(RoadCommandLine, BadValuesInTheFormsAndTheEnvironmentAreRefused)
{
  const RefusedCase cases[] = {
    {kPublisher, {"-r", "0"}, "", "", "bad value of --rate: 0"},
    {kPublisher, {"--rate", "nan"}, "", "", "bad value of --rate: nan"},
    {kCyclonePublisher, {"-r", "1000001"}, "", "", "bad value of --rate: 1000001"},
    {kSubscriber, {"-r", "5"}, "", "", "unknown option --rate"},
    {kSubscriber, {"-t", "5"}, "", "", "unknown option --times"},
    {kPublisher, {"-1=2"}, "", "", "unexpected argument -1=2"},
    {kPublisher, {"--once=2"}, "", "", "--once takes no value"},
    {kCyclonePublisher, {"-w", "2"}, "", "", "bad value of --subscribers: 2; the Cyclone DDS road"},
    {kSubscriber, {}, "233", "", "bad value of ROS_DOMAIN_ID: 233 (allowed: 0 to 232)"},
    {kCycloneSubscriber, {}, "seven", "", "bad value of ROS_DOMAIN_ID: seven (allowed: 0 to 232)"},
    {kPublisher, {"--peer", "127.0.0.1"}, "", "1",
      "--peer sends beyond this host, which ROS_LOCALHOST_ONLY=1 rules out"},
    {kSubscriber, {"--qos-history", "system_default", "--qos-depth", "2"}, "", "",
      "--qos-depth 2 needs --qos-history keep_last, not system_default"},
    {kCyclonePublisher, {"--qos-depth", "2", "--qos-history", "keep_all"}, "", "",
      "--qos-depth 2 needs --qos-history keep_last, not keep_all"},
  };
  for (const RefusedCase & refused : cases) {
    quibo_demo::Options options;
    std::string error;
    EXPECT_FALSE(
      parse(
        refused.program, refused.words, options, error, refused.domain_id,
        refused.localhost_only)) << refused.error;
    EXPECT_EQ(error.rfind(refused.error, 0), 0u) << error;
  }
  // Where nothing leaves the host, ROS_LOCALHOST_ONLY=1 changes nothing.
  quibo_demo::Options options;
  std::string error;
  EXPECT_TRUE(parse(kPublisher, {"--transport", "udp"}, options, error, "", "1")) << error;
}

// Each writer's numbering, the order line that it gives, and what came before the first.
struct OrderCase
{
  std::vector<uint64_t> numbers;
  std::string text;
};

// Every sample numbered above the one before it from its writer is in order, also past a gap;
// the gaps are counted with the samples they miss, and numbers before a reader's first sample
// are not gaps but written before it.
TEST(RoadOrder, EverySampleIsInOrderOrADuplicateAndGapsNameWhatTheyMiss)
{
  const OrderCase cases[] = {
    {{1, 2, 3}, "order: 3 in the writer's order, 0 duplicates, 0 gaps"},
    {{1, 3, 4, 9}, "order: 4 in the writer's order, 0 duplicates, 2 gaps missing 5 samples"},
    {{1, 2, 2, 1, 5}, "order: 3 in the writer's order, 2 duplicates, 1 gap missing 2 samples"},
    {{1, 3}, "order: 2 in the writer's order, 0 duplicates, 1 gap missing 1 sample"},
    {{7, 8, 9}, "order: 3 in the writer's order, 0 duplicates, 0 gaps; the first arrived as "
      "number 7, after 6 written before"},
  };
  for (const OrderCase & order : cases) {
    quibo_demo::SampleOrder tally;
    for (const uint64_t number : order.numbers) {
      tally.add("writer", number);
    }
    EXPECT_EQ(tally.text(), order.text);
  }
  quibo_demo::SampleOrder two;
  for (const char * writer : {"a", "b"}) {
    two.add(writer, 3);
  }
  EXPECT_EQ(
    two.text(), "order: 2 in the writer's order, 0 duplicates, 0 gaps; 4 written before the "
    "first of their writer arrived");
}

// A QoS, what arrived of a run, and what the count line says.
struct ReceivedCase
{
  quibo_demo::Qos qos;
  uint32_t received;
  uint32_t count;
  bool promised;
  std::string text;
};

// Only a reliable, transient_local reader deep enough is owed every message; any other says
// what its QoS allows, and one of nothing under best_effort says why nothing may come.
TEST(RoadQosText, TheCountLineSaysWhatTheQosAllows)
{
  using quibo_demo::Durability;
  using quibo_demo::History;
  using quibo_demo::Reliability;
  const ReceivedCase cases[] = {
    {{Reliability::reliable, Durability::transient_local, History::keep_all, 10}, 10, 10, true,
      "received 10 of 10 Flip messages"},
    {{Reliability::reliable, Durability::transient_local, History::keep_last, 3}, 5, 10, false,
      "received 5 of 10 Flip messages; 5 did not arrive, which keep_last 3 allows"},
    {{Reliability::reliable, Durability::volatile_, History::keep_all, 10}, 0, 10, false,
      "received 0 of 10 Flip messages; 10 did not arrive, which volatile allows (written before "
      "this reader matched, or let go by a keep_last writer)"},
    {{Reliability::best_effort, Durability::volatile_, History::keep_last, 5}, 0, 3000, false,
      "received 0 of 3000 Flip messages; 3000 did not arrive, which best_effort allows (each "
      "message is sent once, and none that the writer wrote before it matched this reader, or "
      "before this reader matched it, reaches it)"},
    {{Reliability::best_effort, Durability::volatile_, History::keep_last, 5}, 9, 10, false,
      "received 9 of 10 Flip messages; 1 did not arrive, which best_effort allows"},
  };
  for (const ReceivedCase & received : cases) {
    EXPECT_EQ(
      quibo_demo::received_text(received.qos, received.received, received.count, false),
      received.text);
    EXPECT_EQ(
      quibo_demo::promises_delivery(received.qos, received.count), received.promised) <<
      received.text;
  }
}

}  // namespace
