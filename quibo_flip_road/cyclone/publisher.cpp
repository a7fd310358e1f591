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

// The demo's Cyclone DDS publisher: sends N messages (or, as ros2 topic pub does, sends at a rate
// until stopped) whose type it learns at run time from the package's C introspection library;
// Cyclone DDS serializes them from the C structure.
#include <dds/dds.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "discovery.hpp"
#include "options.hpp"
#include "progress.hpp"
#include "program.hpp"
#include "session.hpp"
#include "stop.hpp"

using quibo_demo::fail;
using quibo_demo::fail_run;

namespace
{

constexpr const char * kProgram = "quibo_flip_cyclone_publisher";

// Owns one message made by the introspected type.
struct Sample
{
  const quibo_demo::cyclone::IntrospectedType & type;
  void * message;

  // Finalises and frees the message.
  ~Sample()
  {
    type.free_sample(message);
  }
};

// The reason when the writer has no matched reader left, or an empty text while it has one. A
// write and the wait for acknowledgements succeed at once without readers, so a subscriber that
// is gone (its lease ran out after a kill) would otherwise look like one that has everything.
std::string reader_gone(dds_entity_t writer, const std::string & when)
{
  return quibo_demo::cyclone::Session::matched(writer) > 0 ? std::string() :
         "the subscriber left " + when + " (no reader matched any more)";
}

// Waits as long as options.timeout until every matched reader has acknowledged the first sent
// messages. False with a reason in error when they did not, the subscriber left, or a stop was
// requested.
bool wait_for_acknowledgements(
  dds_entity_t writer, const quibo_demo::Options & options, uint32_t sent, std::string & error)
{
  const std::string when = "before acknowledging the first " + std::to_string(sent) +
    " messages";
  const bool acknowledged = quibo_demo::wait_until(
    std::chrono::duration<double>(options.timeout),
    [writer, &when, &error](std::chrono::duration<double> slice) {
      error = reader_gone(writer, when);
      return !error.empty() ||
      dds_wait_for_acks(writer, static_cast<dds_duration_t>(slice.count() * 1e9)) ==
      DDS_RETCODE_OK;
    });
  // The last acknowledgement may have come from a reader that was going.
  error = error.empty() ? reader_gone(writer, when) : error;
  if (error.empty() && !acknowledged) {
    error = "the subscriber did not acknowledge the first " + std::to_string(sent) +
      " messages within " + quibo_demo::seconds_text(options.timeout);
  }
  return error.empty() && acknowledged;
}

// Waits as wait_for_acknowledgements does, for a reader that matched after the writes. Cyclone
// DDS counts such a reader as having acknowledged everything until its first reply to a
// heartbeat says what it lacks, so acknowledgements count only from a few heartbeat intervals
// (10 ms each) after the match on; half a second leaves room for a loaded machine.
bool wait_for_history_taken(
  dds_entity_t writer, const quibo_demo::Options & options, std::string & error)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return wait_for_acknowledgements(writer, options, options.count, error);
}

// Writes the message options.count times at options.rate, each write retried while the writer's
// history has no room, for at most options.timeout, and waits for the acknowledgements after
// every `every` messages and after the last (never when every is 0: best effort); sent counts
// the writes. False with a reason in error when a write did not succeed in that time or failed
// otherwise, when acknowledgements did not come, when the subscriber left (with --subscribers 0,
// none need be there), and as soon as a stop is requested.
bool send_all(
  dds_entity_t writer, const quibo_demo::Options & options, const void * message,
  uint32_t every, uint32_t & sent, std::string & error)
{
  quibo_demo::Progress progress(
    kProgram, "sent", options.until_stopped ? 0 : options.count, options.progress_file);
  quibo_demo::Pacer pacer(options.rate);
  for (uint32_t i = 0; i < options.count; ++i) {
    progress.update(i);
    if (!pacer.wait_turn()) {
      error = "stopped by a signal";
      return false;
    }
    const std::string which = "message " + std::to_string(i + 1) + " of " +
      std::to_string(options.count);
    dds_return_t written = DDS_RETCODE_TIMEOUT;
    quibo_demo::wait_until(
      std::chrono::duration<double>(options.timeout),
      [writer, &options, message, &written, &which, &error](std::chrono::duration<double>) {
        error = options.subscribers == 0 ? std::string() :
        reader_gone(writer, "before " + which + " was written");
        written = error.empty() ? dds_write(writer, message) : DDS_RETCODE_TIMEOUT;
        return written != DDS_RETCODE_TIMEOUT || !error.empty();
      });
    if (!error.empty()) {
      return false;
    }
    if (quibo_demo::stop_requested()) {
      error = "stopped by a signal";
      return false;
    }
    if (written == DDS_RETCODE_TIMEOUT) {
      error = "writing " + which + " did not succeed within " +
        quibo_demo::seconds_text(options.timeout);
      return false;
    }
    if (written != DDS_RETCODE_OK) {
      error = quibo_demo::cyclone::dds_error(("writing " + which + " failed").c_str(), written);
      return false;
    }
    sent = i + 1;
    if (options.subscribers > 0 && every != 0 && (sent % every == 0 || sent == options.count) &&
      !wait_for_acknowledgements(writer, options, sent, error))
    {
      return false;
    }
  }
  return true;
}

}  // namespace

// Learns the type, waits for a subscriber, sends the messages (at the rate asked for, and until
// stopped when no count is given with it) and waits until the subscriber has acknowledged them.
// Exit code 0, also when SIGINT or SIGTERM end a run until stopped; 1 on a failure of the road,
// 2 on usage, 128 + the signal number after any other stop.
int main(int argc, char ** argv)
{
  quibo_demo::stop_on_signals(kProgram);
  quibo_demo::Options options;
  quibo_demo::cyclone::IntrospectionLibrary library;
  quibo_demo::cyclone::IntrospectedType type;
  const int code = quibo_demo::cyclone::start(
    {kProgram, "Sends messages over Cyclone DDS, typed by the C introspection library.", true,
      true}, argc, argv, options, library, type);
  if (code >= 0) {
    return code;
  }

  std::string error;
  quibo_demo::cyclone::Session session;
  dds_entity_t writer = 0;
  if (!session.open(options, *type.descriptor(), error) ||
    (writer = session.create_writer(quibo_demo::requested_qos(options.qos), error)) == 0 ||
    (options.subscribers > 0 && !session.wait_for_peer(writer, "subscriber", error)))
  {
    return fail_run(kProgram, error);
  }
  const Sample sample{type, type.make_sample()};
  if (sample.message == nullptr) {
    return fail(kProgram, "no memory for a message");
  }
  // A reliable writer waits for the acknowledgements once, after the last message.
  const uint32_t every =
    quibo_demo::acknowledged_every(session.qos(), options.count, options.count);
  uint32_t sent = 0;
  // SIGINT or SIGTERM end a run until stopped well, with the report of what was sent.
  bool stopped = false;
  if (!send_all(writer, options, sample.message, every, sent, error)) {
    stopped = options.until_stopped && quibo_demo::stopped_to_end();
    if (!stopped) {
      return fail_run(kProgram, error);
    }
  }
  // Sent before any subscriber came: the writer keeps the samples its durability allows for the
  // first one to take.
  if (!stopped && options.subscribers == 0 &&
    (!session.wait_for_peer(writer, "subscriber", error) ||
    (every != 0 && !wait_for_history_taken(writer, options, error))))
  {
    return fail_run(kProgram, error);
  }
  // Nothing confirms a best_effort sample: the writer stays a moment, so that the last ones are
  // delivered before its readers learn that it is gone.
  if (every == 0 && !stopped) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  const std::string outcome = quibo_demo::written_text(session.qos(), sent, stopped);
  std::printf(
    "%s: wrote %u %s messages of %s on %s over udp (Cyclone DDS); %s\n"
    "  qos: %s; %s\n"
    "  type support: %s, serialized by Cyclone DDS from the C structure\n",
    kProgram, sent, quibo_demo::cyclone::kMessage, options.package.c_str(),
    session.topic_name().c_str(), outcome.c_str(), quibo_demo::qos_text(session.qos()).c_str(),
    quibo_demo::given_text(options.qos).c_str(),
    quibo_demo::cyclone::type_route(library, type).c_str());
  const std::string others = quibo_demo::foreign_text(
    "reader", session.topic_name(), session.foreign(false));
  if (!others.empty()) {
    std::printf("  %s\n", others.c_str());
  }
  const int reported = quibo_demo::flush_report(kProgram);
  if (stopped) {
    quibo_demo::report_written();
  }
  return reported;
}
