// The demo's publisher: a C++ client that sends N Flip messages over Fast DDS through the C++ CDR
// type support of its package.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <fastdds/dds/domain/DomainParticipant.hpp>
#include <fastdds/dds/publisher/DataWriter.hpp>
#include <fastdds/dds/publisher/Publisher.hpp>
#include <fastdds/dds/topic/Topic.hpp>
#include <fastdds/dds/topic/TypeSupport.hpp>

#include "dds.hpp"
#include "flip_topic_type.hpp"
#include "options.hpp"
#include "road.hpp"

namespace fdds = eprosima::fastdds::dds;
using quibo_demo::fail;

namespace
{

constexpr const char * kProgram = "quibo_flip_publisher";

// Frees a sample made by the topic type.
struct SampleDeleter
{
  quibo_demo::FlipTopicType * type;

  // Returns the sample to the type.
  void operator()(void * sample) const
  {
    type->deleteData(sample);
  }
};

}  // namespace

// Resolves the package's road, waits for a subscriber, sends the messages and waits until the
// subscriber has acknowledged all of them. Exit code 0, 1 on a failure of the road, 2 on usage.
int main(int argc, char ** argv)
{
  quibo_demo::stop_on_signals();
  quibo_demo::Options options;
  std::string error;
  if (!quibo_demo::parse_options(argc, argv, options, error)) {
    return fail(kProgram, error + " (see --help)", 2);
  }
  if (options.help) {
    std::printf("Usage: %s [options]\nSends Flip messages over Fast DDS.\n%s", kProgram,
      quibo_demo::options_help().c_str());
    return 0;
  }
  const auto * road = quibo_demo::find_road<quibo_demo::PublisherRoad>(options.package);
  if (road == nullptr) {
    return fail(kProgram, "unknown package " + options.package + " (known: " +
             quibo_demo::known_packages<quibo_demo::PublisherRoad>() + ")", 2);
  }
  quibo_demo::MessageForm form;
  std::string route;
  if (!road->resolve(form, route, error)) {
    return fail(kProgram, error);
  }

  // The listener must outlive the writer, so it is declared before the participant.
  quibo_demo::PeerWatch watch;
  quibo_demo::Participant participant =
    quibo_demo::make_participant(options.domain, options.transport, kProgram);
  if (!participant) {
    return fail(kProgram, std::string("Fast DDS could not create a participant over ") +
             quibo_demo::transport_name(options.transport) + " on domain " +
             std::to_string(options.domain));
  }
  auto * flip_type = new quibo_demo::FlipTopicType(form);
  fdds::TypeSupport type(flip_type);
  const std::string topic_name = "rt/" + options.topic;
  fdds::Topic * topic = nullptr;
  fdds::Publisher * publisher = nullptr;
  fdds::DataWriter * writer = nullptr;
  if (type.register_type(participant.get()) == ReturnCode_t::RETCODE_OK) {
    topic = participant->create_topic(topic_name, type.get_type_name(), fdds::TOPIC_QOS_DEFAULT);
  }
  if (topic != nullptr) {
    publisher = participant->create_publisher(fdds::PUBLISHER_QOS_DEFAULT);
  }
  if (publisher != nullptr) {
    writer = publisher->create_datawriter(topic, quibo_demo::writer_qos(options.timeout), &watch);
  }
  if (writer == nullptr) {
    return fail(kProgram, "Fast DDS could not create a writer of " + type.get_type_name() +
             " on " + topic_name);
  }

  if (!watch.wait_for_peer(std::chrono::duration<double>(options.peer_timeout))) {
    if (quibo_demo::stop_requested()) {
      return fail(kProgram, "stopped by a signal");
    }
    return fail(kProgram, "no subscriber appeared on " + topic_name + " within " +
             quibo_demo::seconds_text(options.peer_timeout));
  }
  std::unique_ptr<void, SampleDeleter> sample(flip_type->createData(), SampleDeleter{flip_type});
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
    if (quibo_demo::stop_requested()) {
      return fail(kProgram, "stopped by a signal");
    }
    return fail(kProgram, "the subscriber did not acknowledge all " +
             std::to_string(options.count) + " messages within " +
             quibo_demo::seconds_text(options.timeout));
  }
  std::printf("%s: sent %u Flip messages of %s on %s over %s\n  type support: %s\n", kProgram,
    options.count, options.package.c_str(), topic_name.c_str(),
    quibo_demo::transport_name(options.transport), route.c_str());
  return 0;
}
