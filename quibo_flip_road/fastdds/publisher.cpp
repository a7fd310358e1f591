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

// The demo's publisher: a C++ client that sends N Flip messages over Fast DDS through the C++ CDR
// type support of its package, or, as ros2 topic pub does, sends at a rate until stopped.
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "dds.hpp"
#include "options.hpp"
#include "progress.hpp"
#include "road.hpp"
#include "sending.hpp"

using quibo_demo::fail_run;

namespace
{

constexpr const char * kProgram = "quibo_flip_publisher";

// Stops the writer's periodic heartbeat before the writer is deleted with samples that the
// subscriber has not acknowledged. Fast DDS 2.9 releases the samples of a deleted writer without
// the writer's lock; a heartbeat meanwhile walks the released entries from sequence number 0 up
// to the last one sent, which takes minutes after millions of messages. A new period applies
// from the next heartbeat on, which comes within the old period of 50 ms: hence the wait.
void silence_heartbeat(eprosima::fastdds::dds::DataWriter * writer)
{
  eprosima::fastdds::dds::DataWriterQos qos = writer->get_qos();
  qos.reliable_writer_qos().times.heartbeatPeriod = eprosima::fastrtps::Duration_t(3600.0);
  writer->set_qos(qos);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace

// Resolves the package's road, waits for the subscribers, sends the messages (at the rate asked
// for, and until stopped when no count is given with it) and waits until the subscribers have
// acknowledged them. Exit code 0, also when SIGINT or SIGTERM end a run until stopped; 1 on a
// failure of the road, 2 on usage, 128 + the signal number after any other stop.
int main(int argc, char ** argv)
{
  quibo_demo::stop_on_signals(kProgram);
  quibo_demo::Options options;
  const quibo_demo::PublisherRoad * road = nullptr;
  const int code = quibo_demo::start(
    {kProgram, "Sends Flip messages over Fast DDS.", false, true}, argc, argv, options, road);
  if (code >= 0) {
    return code;
  }
  quibo_demo::MessageForm form;
  std::string route;
  std::string error;
  if (!road->resolve(form, route, error)) {
    return fail_run(kProgram, error);
  }

  quibo_demo::Session session;
  eprosima::fastdds::dds::DataWriter * writer = nullptr;
  const auto readers = static_cast<int32_t>(options.subscribers);
  if (!session.open(options, form, kProgram, error) ||
    (writer = session.create_writer(quibo_demo::requested_qos(options.qos), error)) == nullptr ||
    !session.wait_for_peer("subscriber", error, readers))
  {
    return fail_run(kProgram, error);
  }
  const quibo_demo::Sample sample = session.type().make_sample();
  const uint32_t every = quibo_demo::acknowledged_every(
    session.qos(), quibo_demo::kAcknowledgedEvery, options.count);
  quibo_demo::Sending sending;
  sending.loans = options.zero_copy;
  sending.rate = options.rate;
  // SIGINT or SIGTERM end a run until stopped well, with the report of what was sent.
  bool stopped = false;
  {
    quibo_demo::Progress progress(
      kProgram, "sent", options.until_stopped ? 0 : options.count, options.progress_file);
    if (!quibo_demo::write_all(
        *writer, sample.get(), options.count, every, session.watch(), readers,
        options.timeout, &progress, sending, error))
    {
      stopped = options.until_stopped && quibo_demo::stopped_to_end();
      if (!stopped) {
        silence_heartbeat(writer);
        return fail_run(kProgram, error);
      }
    }
  }
  // Sent before any subscriber came: the writer keeps the samples its durability allows for the
  // first one to take.
  if (!stopped && readers == 0 &&
    (!session.wait_for_peer("subscriber", error) ||
    (every != 0 && !quibo_demo::wait_for_acknowledgements(
      *writer, session.watch(), 1, options.timeout, options.count, error))))
  {
    return fail_run(kProgram, error);
  }
  // Nothing confirms a best_effort sample: the writer stays a moment, so that the last ones are
  // delivered before its readers learn that it is gone.
  if (every == 0 && !stopped) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  const std::string outcome = quibo_demo::written_text(session.qos(), sending.sent, stopped);
  std::printf(
    "%s: wrote %u Flip messages of %s on %s over %s (%" PRIu64 " writes retried); %s\n"
    "  qos: %s; %s\n"
    "  type support: %s\n", kProgram, sending.sent, options.package.c_str(),
    session.topic_name().c_str(), quibo_demo::transport_name(options.transport),
    sending.retries, outcome.c_str(), quibo_demo::qos_text(session.qos()).c_str(),
    quibo_demo::given_text(options.qos).c_str(), route.c_str());
  const std::string others = quibo_demo::foreign_text(
    "reader", session.topic_name(), session.foreign(false));
  if (!others.empty()) {
    std::printf("  %s\n", others.c_str());
  }
  if (options.zero_copy) {
    std::printf(
      "  zero copy: %u of %u written from samples lent by the writer and built in place "
      "(data sharing)\n", sending.lent, sending.sent);
  }
  const int reported = quibo_demo::flush_report(kProgram);
  if (stopped) {
    // Readers may still lack samples: the deletion of the writer then must not wait on them.
    quibo_demo::report_written();
    silence_heartbeat(writer);
  }
  return reported;
}
