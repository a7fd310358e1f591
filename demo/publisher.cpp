// The demo's publisher: a C++ client that sends N Flip messages over Fast DDS through the C++ CDR
// type support of its package.
#include <chrono>
#include <cstdio>
#include <string>

#include "dds.hpp"
#include "options.hpp"
#include "road.hpp"

using quibo_demo::fail;

namespace
{

constexpr const char * kProgram = "quibo_flip_publisher";

}  // namespace

// Resolves the package's road, waits for a subscriber, sends the messages and waits until the
// subscriber has acknowledged all of them. Exit code 0, 1 on a failure of the road, 2 on usage.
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
    return fail(kProgram, error);
  }

  quibo_demo::Session session;
  eprosima::fastdds::dds::DataWriter * writer = nullptr;
  if (!session.open(options, form, kProgram, error) ||
    (writer = session.create_writer(error)) == nullptr ||
    !session.wait_for_peer("subscriber", error))
  {
    return fail(kProgram, error);
  }
  const quibo_demo::Sample sample = session.type().make_sample();
  for (uint32_t i = 0; i < options.count; ++i) {
    if (!writer->write(sample.get())) {
      return fail(kProgram, "writing message " + std::to_string(i + 1) + " of " +
               std::to_string(options.count) + " failed");
    }
  }
  const bool acknowledged = quibo_demo::wait_until(
    std::chrono::duration<double>(options.timeout),
    [writer](std::chrono::duration<double> slice) {
      return writer->wait_for_acknowledgments(eprosima::fastrtps::Duration_t(slice.count())) ==
      ReturnCode_t::RETCODE_OK;
    });
  if (!acknowledged) {
    return fail(kProgram, quibo_demo::stop_requested() ? std::string("stopped by a signal") :
             "the subscriber did not acknowledge all " + std::to_string(options.count) +
             " messages within " + quibo_demo::seconds_text(options.timeout));
  }
  std::printf("%s: wrote %u Flip messages of %s on %s over %s; every matched reader "
    "acknowledged all %u (its DDS layer has them; the subscriber reports what reached its "
    "application)\n  type support: %s\n", kProgram, options.count, options.package.c_str(),
    session.topic_name().c_str(), quibo_demo::transport_name(options.transport), options.count,
    route.c_str());
  return 0;
}
