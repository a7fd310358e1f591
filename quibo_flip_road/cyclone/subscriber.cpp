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

// The demo's Cyclone DDS subscriber: receives messages whose type it learns at run time from the
// package's C introspection library; Cyclone DDS deserializes them into the C structure.
#include <dds/dds.h>
#include <dds/ddsi/ddsi_serdata.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "discovery.hpp"
#include "options.hpp"
#include "payload_tally.hpp"
#include "progress.hpp"
#include "program.hpp"
#include "session.hpp"
#include "stop.hpp"

using quibo_demo::fail_run;
using Clock = std::chrono::steady_clock;

namespace
{

constexpr const char * kProgram = "quibo_flip_cyclone_subscriber";

// What the subscriber saw of the messages.
struct Reception
{
  uint32_t received = 0;
  Clock::time_point first;
  Clock::time_point last;
  quibo_demo::PayloadTally payloads;
  // Samples under the type's name but not in its wire form, dropped; the size of the first.
  uint32_t foreign = 0;
  size_t foreign_size = 0;
};

// The line part on samples of another layout dropped, empty when there was none.
std::string dropped_text(const Reception & reception, const std::string & type_name)
{
  return reception.foreign == 0 ? std::string() :
         std::to_string(reception.foreign) + " sample" + (reception.foreign == 1 ? "" : "s") +
         " under " + type_name + " not in its wire form (the first of " +
         std::to_string(reception.foreign_size) + " octets)";
}

// Takes one serialized sample: drops it unless it has the type's wire form, else counts its
// payload octets as Cyclone DDS holds them and deserializes it into message. False with a reason
// in error when it does not deserialize.
bool take_one(
  struct ddsi_serdata * data, const quibo_demo::cyclone::IntrospectedType & type,
  void * message, Reception & reception, std::string & error)
{
  std::vector<uint8_t> octets(ddsi_serdata_size(data));
  ddsi_serdata_to_ser(data, 0, octets.size(), octets.data());
  if (!type.is_wire_form(octets.data(), octets.size())) {
    reception.foreign_size = reception.foreign++ == 0 ? octets.size() : reception.foreign_size;
    return true;
  }
  reception.payloads.add(octets.data(), octets.size());
  if (!ddsi_serdata_to_sample(data, message, nullptr, nullptr)) {
    error = "message " + std::to_string(reception.received + 1) + " did not deserialize into " +
      type.type_name();
    return false;
  }
  reception.last = Clock::now();
  reception.first = reception.received++ == 0 ? reception.last : reception.first;
  return true;
}


// Takes messages until options.count have come, none has come for the timeout, or the publisher
// has left and none is left to take (in a run until stopped, until SIGINT or SIGTERM); an echo
// prints each. False with a one-line reason in error when one did not
// deserialize or fewer came than the reader's QoS promised (with a QoS that allows losses, fewer
// is no failure: the summary says how many); false as well once a stop is requested.
bool receive(
  const quibo_demo::Options & options,
  const quibo_demo::cyclone::IntrospectedType & type, quibo_demo::cyclone::Session & session,
  dds_entity_t reader, Reception & reception, std::string & error)
{
  const dds_entity_t waitset = dds_create_waitset(session.participant());
  const dds_entity_t readable = dds_create_readcondition(reader, DDS_ANY_STATE);
  if (waitset < 0 || readable < 0 || dds_waitset_attach(waitset, readable, 0) != DDS_RETCODE_OK) {
    error = "Cyclone DDS could not set up the wait for data";
    return false;
  }
  void * message = type.make_sample();
  bool good = message != nullptr;
  quibo_demo::Progress progress(
    kProgram, "received", options.until_stopped ? 0 : options.count, options.progress_file);
  bool left = false;
  while (good && reception.received < options.count && !left) {
    // Each wait is a fresh timeout: the run is bounded by a pause, not by its length.
    bool readable_now = false;
    quibo_demo::wait_until(
      std::chrono::duration<double>(options.timeout),
      [waitset, reader, &options, &readable_now, &left](std::chrono::duration<double> slice) {
        readable_now = dds_waitset_wait(
          waitset, nullptr, 0, static_cast<dds_duration_t>(slice.count() * 1e9)) > 0;
        left = !readable_now && !options.until_stopped &&
        quibo_demo::cyclone::Session::matched(reader) == 0;
        return readable_now || left;
      });
    if (!readable_now) {
      break;
    }
    struct ddsi_serdata * data = nullptr;
    dds_sample_info_t info;
    while (good && reception.received < options.count && !quibo_demo::stop_requested() &&
      dds_takecdr(reader, &data, 1, &info, 0) == 1)
    {
      const uint32_t before = reception.received;
      good = !info.valid_data || take_one(data, type, message, reception, error);
      if (options.echo && reception.received != before) {
        quibo_demo::echo_flip();
      }
      ddsi_serdata_unref(data);
      progress.update(reception.received);
    }
  }
  type.free_sample(message);
  dds_delete(waitset);
  if (!good) {
    error = error.empty() ? "no memory for a message" : error;
    return false;
  }
  if (!quibo_demo::reception_ended_well(
      options, session.qos(), reception.received, session.topic_name(), left, error))
  {
    const std::string foreign = dropped_text(reception, type.type_name());
    error += error.empty() || foreign.empty() ? "" : "; dropped " + foreign;
    return false;
  }
  return true;
}

// Prints how many came, what they looked like on arrival, how fast they came, what was dropped,
// and where the type came from.
void print_summary(
  const quibo_demo::Options & options, const quibo_demo::cyclone::Session & session,
  const quibo_demo::cyclone::IntrospectedType & type, const std::string & qos_reason,
  const std::string & route, const std::string & structure, const Reception & reception)
{
  const double span_ms =
    std::chrono::duration<double, std::milli>(reception.last - reception.first).count();
  std::printf(
    "%s: %s over udp (Cyclone DDS), topic %s\n", kProgram, options.package.c_str(),
    session.topic_name().c_str());
  std::printf(
    "  %s\n", quibo_demo::received_text(
      session.qos(), reception.received, options.count, options.until_stopped).c_str());
  std::printf(
    "  qos: %s; %s\n", quibo_demo::qos_text(session.qos()).c_str(), qos_reason.c_str());
  const std::string others = quibo_demo::foreign_text(
    "writer", session.topic_name(), session.foreign(true));
  if (!others.empty()) {
    std::printf("  %s\n", others.c_str());
  }
  quibo_demo::print_arrivals(reception.payloads, reception.received, span_ms);
  if (reception.foreign != 0) {
    std::printf("  dropped: %s\n", dropped_text(reception, type.type_name()).c_str());
  }
  std::printf(
    "  type support: %s, deserialized by Cyclone DDS into the C structure %s\n",
    route.c_str(), structure.c_str());
}

}  // namespace

// Learns the type, waits for a publisher, receives the messages until all have come or the time
// is up (an echo: prints each, until SIGINT or SIGTERM or with --once the first), and prints the
// summary. Exit code 0, also when SIGINT or SIGTERM end an echo; 1 on a failure of the road, 2 on
// usage, 128 + the signal number after any other stop.
int main(int argc, char ** argv)
{
  quibo_demo::stop_on_signals(kProgram);
  quibo_demo::Options options;
  quibo_demo::cyclone::IntrospectionLibrary library;
  quibo_demo::cyclone::IntrospectedType type;
  const int code = quibo_demo::cyclone::start(
    {kProgram, "Receives messages over Cyclone DDS, typed by the C introspection library, and "
      "prints a summary.", true, false}, argc, argv, options, library, type);
  if (code >= 0) {
    return code;
  }

  std::string error;
  quibo_demo::cyclone::Session session;
  if (!session.open(options, *type.descriptor(), error)) {
    return fail_run(kProgram, error);
  }
  dds_entity_t reader = 0;
  quibo_demo::Qos qos;
  std::string qos_reason = "stopped before a publisher appeared";
  Reception reception;
  // A stop ends an echo well wherever it comes, also before any publisher.
  if (!quibo_demo::choose_subscriber_qos(options, session, qos, qos_reason, error)) {
    return fail_run(kProgram, error);
  }
  if (!quibo_demo::stop_requested() &&
    ((reader = session.create_reader(qos, error)) == 0 ||
    (!session.wait_for_peer(reader, "publisher", error) && !quibo_demo::ended_well(options)) ||
    !receive(options, type, session, reader, reception, error)))
  {
    return fail_run(kProgram, error);
  }
  // The summary goes out at once; then the publisher, which leaves once it has every
  // acknowledgement, is given time to do so, since leaving first could cut those short. An echo
  // leaves at once, as ros2 topic echo does.
  print_summary(
    options, session, type, qos_reason, quibo_demo::cyclone::type_route(library, type),
    std::string(library.members->message_namespace_) + "__" + library.members->message_name_,
    reception);
  if (quibo_demo::flush_report(kProgram) != 0) {
    return 1;
  }
  quibo_demo::report_written();
  if (!options.echo && reader != 0) {
    session.wait_for_no_peer(reader, std::chrono::duration<double>(options.timeout));
  }
  return 0;
}
