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
// type support of its package.
#include <chrono>
#include <cstdio>
#include <string>

#include "dds.hpp"
#include "options.hpp"
#include "road.hpp"

using quibo_demo::fail_run;

namespace
{

constexpr const char * kProgram = "quibo_flip_publisher";

// Writes the sample options.count times, each write retried while the writer's history has no
// room, for at most options.timeout. False with a reason in error when a write did not succeed
// in that time, and as soon as a stop is requested: wait_until then gives up before the next
// attempt, and an attempt blocks for at most the writer's 50 ms.
bool send_all(
  eprosima::fastdds::dds::DataWriter * writer, const quibo_demo::Options & options,
  const quibo_demo::Sample & sample, std::string & error)
{
  const std::chrono::duration<double> timeout(options.timeout);
  for (uint32_t i = 0; i < options.count; ++i) {
    const bool written = quibo_demo::wait_until(
      timeout, [writer, &sample](std::chrono::duration<double>) {
        return writer->write(sample.get());
      });
    if (!written) {
      error = "writing message " + std::to_string(i + 1) + " of " +
        std::to_string(options.count) + " did not succeed within " +
        quibo_demo::seconds_text(options.timeout);
      return false;
    }
  }
  return true;
}

}  // namespace

// Resolves the package's road, waits for a subscriber, sends the messages and waits until the
// subscriber has acknowledged all of them. Exit code 0, 1 on a failure of the road, 2 on usage,
// 128 + the signal number after SIGINT or SIGTERM.
int main(int argc, char ** argv)
{
  quibo_demo::stop_on_signals();
  quibo_demo::Options options;
  const quibo_demo::PublisherRoad * road = nullptr;
  const int code = quibo_demo::start(
    kProgram, "Sends Flip messages over Fast DDS.", argc, argv, options, road);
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
  if (!session.open(options, form, kProgram, error) ||
    (writer = session.create_writer(error)) == nullptr ||
    !session.wait_for_peer("subscriber", error))
  {
    return fail_run(kProgram, error);
  }
  const quibo_demo::Sample sample = session.type().make_sample();
  if (!send_all(writer, options, sample, error)) {
    return fail_run(kProgram, error);
  }
  const bool acknowledged = quibo_demo::wait_until(
    std::chrono::duration<double>(options.timeout),
    [writer](std::chrono::duration<double> slice) {
      return writer->wait_for_acknowledgments(eprosima::fastrtps::Duration_t(slice.count())) ==
      ReturnCode_t::RETCODE_OK;
    });
  if (!acknowledged) {
    return fail_run(
      kProgram, "the subscriber did not acknowledge all " +
      std::to_string(options.count) + " messages within " +
      quibo_demo::seconds_text(options.timeout));
  }
  std::printf(
    "%s: wrote %u Flip messages of %s on %s over %s; every matched reader acknowledged all %u "
    "(its DDS layer has them; the subscriber reports what reached its application)\n"
    "  type support: %s\n", kProgram, options.count, options.package.c_str(),
    session.topic_name().c_str(), quibo_demo::transport_name(options.transport), options.count,
    route.c_str());
  return 0;
}
