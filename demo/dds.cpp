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

// Participant, QoS and peer watch of the demo.
#include "dds.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <fastdds/rtps/common/Locator.h>
#include <fastdds/rtps/transport/UDPv4TransportDescriptor.h>
#include <fastdds/rtps/transport/shared_mem/SharedMemTransportDescriptor.h>
#include <fastrtps/utils/IPLocator.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fastdds/dds/domain/DomainParticipantFactory.hpp>
#include <fastdds/dds/domain/qos/DomainParticipantQos.hpp>
#include <fastdds/dds/publisher/Publisher.hpp>
#include <fastdds/dds/subscriber/Subscriber.hpp>

namespace quibo_demo
{

namespace fdds = eprosima::fastdds::dds;
using eprosima::fastrtps::rtps::IPLocator;
using eprosima::fastrtps::rtps::Locator_t;

namespace
{

// A UDPv4 locator of the address text, port 0: Fast DDS fills in the well-known ports of the
// domain (for initial peers, those of the first participant ids).
Locator_t udp_locator(const std::string & address)
{
  Locator_t locator(LOCATOR_KIND_UDPv4, 0);
  IPLocator::setIPv4(locator, address);
  return locator;
}

// The IPv4 addresses of this host's interfaces.
std::set<std::string> local_addresses()
{
  std::set<std::string> found;
  ifaddrs * list = nullptr;
  if (getifaddrs(&list) != 0) {
    return found;
  }
  for (const ifaddrs * entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
      char text[INET_ADDRSTRLEN];
      const auto * address = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
      if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) != nullptr) {
        found.insert(text);
      }
    }
  }
  freeifaddrs(list);
  return found;
}

// Sets the participant up for UDPv4 unicast between the given addresses: the interfaces that hold
// one of them, discovery through all of them, no multicast. False when none is local.
bool use_udp_between(
  fdds::DomainParticipantQos & qos, const std::vector<std::string> & peers,
  const std::set<std::string> & local)
{
  auto udp = std::make_shared<eprosima::fastdds::rtps::UDPv4TransportDescriptor>();
  auto & builtin = qos.wire_protocol().builtin;
  for (const std::string & peer : peers) {
    udp->interfaceWhiteList.push_back(peer);
    builtin.initialPeersList.push_back(udp_locator(peer));
    // Explicit unicast locators leave the multicast lists empty.
    if (local.count(peer) != 0) {
      builtin.metatrafficUnicastLocatorList.push_back(udp_locator(peer));
      qos.wire_protocol().default_unicast_locator_list.push_back(udp_locator(peer));
    }
  }
  qos.transport().user_transports.push_back(udp);
  return !builtin.metatrafficUnicastLocatorList.empty();
}

// Returns the peer addresses as one text, separated by ", ".
std::string joined(const std::vector<std::string> & peers)
{
  std::string text;
  for (const std::string & peer : peers) {
    text += (text.empty() ? "" : ", ") + peer;
  }
  return text;
}

}  // namespace

Participant make_participant(
  const Options & options, const std::string & name,
  std::string & error)
{
  fdds::DomainParticipantQos qos;
  qos.name(name);
  qos.transport().use_builtin_transports = false;
  if (options.transport == Transport::shm) {
    qos.transport().user_transports.push_back(
      std::make_shared<eprosima::fastdds::rtps::SharedMemTransportDescriptor>());
  } else if (options.peers.empty()) {
    use_udp_between(qos, {"127.0.0.1"}, {"127.0.0.1"});
  } else if (!use_udp_between(qos, options.peers, local_addresses())) {
    error = "none of the peer addresses belongs to this host: " + joined(options.peers);
    return nullptr;
  }
  Participant participant(
    fdds::DomainParticipantFactory::get_instance()->create_participant(
      static_cast<fdds::DomainId_t>(options.domain), qos));
  if (!participant) {
    error = std::string("Fast DDS could not create a participant over ") +
      transport_name(options.transport) + " on domain " + std::to_string(options.domain);
  }
  return participant;
}

namespace
{

// Turns data sharing on or off; on, Fast DDS refuses an endpoint that cannot share (a type
// without a bound) instead of falling back.
void set_data_sharing(fdds::DataSharingQosPolicy & policy, bool on)
{
  if (on) {
    policy.on("/dev/shm");
  } else {
    policy.off();
  }
}

}  // namespace

fdds::DataWriterQos writer_qos(bool data_sharing)
{
  fdds::DataWriterQos qos = fdds::DATAWRITER_QOS_DEFAULT;
  qos.reliability().kind = fdds::RELIABLE_RELIABILITY_QOS;
  qos.reliability().max_blocking_time = eprosima::fastrtps::Duration_t(0.05);
  qos.history().kind = fdds::KEEP_ALL_HISTORY_QOS;
  // At most 256 unacknowledged samples, not Fast DDS's 5000: deleting the writer releases them one
  // by one while its heartbeat builds gaps over the rest, which for a full default history took
  // seconds on i386 and over a minute under qemu, and a stop must end at once.
  qos.resource_limits().max_samples = 256;
  qos.durability().kind = fdds::TRANSIENT_LOCAL_DURABILITY_QOS;
  set_data_sharing(qos.data_sharing(), data_sharing);
  // Samples written before the reader has matched this writer are resent at the next heartbeat;
  // a short period keeps that wait short.
  qos.reliable_writer_qos().times.heartbeatPeriod = eprosima::fastrtps::Duration_t(0.05);
  return qos;
}

fdds::DataReaderQos reader_qos(bool data_sharing)
{
  fdds::DataReaderQos qos = fdds::DATAREADER_QOS_DEFAULT;
  qos.reliability().kind = fdds::RELIABLE_RELIABILITY_QOS;
  qos.history().kind = fdds::KEEP_ALL_HISTORY_QOS;
  qos.durability().kind = fdds::TRANSIENT_LOCAL_DURABILITY_QOS;
  set_data_sharing(qos.data_sharing(), data_sharing);
  return qos;
}

void ParticipantDeleter::operator()(fdds::DomainParticipant * participant) const
{
  participant->delete_contained_entities();
  fdds::DomainParticipantFactory::get_instance()->delete_participant(participant);
}

void PeerWatch::on_publication_matched(
  fdds::DataWriter *, const fdds::PublicationMatchedStatus & status)
{
  update(status.current_count, status.current_count);
}

void PeerWatch::on_subscription_matched(
  fdds::DataReader *, const fdds::SubscriptionMatchedStatus & status)
{
  update(status.current_count, status.total_count);
}

template<typename Done>
bool PeerWatch::wait_for_count(std::chrono::duration<double> timeout, Done done)
{
  return wait_until(
    timeout, [this, done](std::chrono::duration<double> slice) {
      std::unique_lock<std::mutex> lock(mutex_);
      return changed_.wait_for(lock, slice, [this, done] {return done();});
    });
}

bool PeerWatch::wait_for_peer(std::chrono::duration<double> timeout, int32_t count)
{
  return wait_for_count(timeout, [this, count] {return reached_ >= count;});
}

int32_t PeerWatch::matched()
{
  std::lock_guard<std::mutex> lock(mutex_);
  return matched_;
}

bool PeerWatch::wait_for_no_peer(std::chrono::duration<double> timeout)
{
  return wait_for_count(timeout, [this] {return matched_ == 0;});
}

void PeerWatch::on_data(std::function<void(fdds::DataReader &)> handler)
{
  std::lock_guard<std::mutex> lock(data_mutex_);
  data_handler_ = std::move(handler);
}

void PeerWatch::on_data_available(fdds::DataReader * reader)
{
  std::lock_guard<std::mutex> lock(data_mutex_);
  if (data_handler_) {
    data_handler_(*reader);
  }
}

void PeerWatch::update(int32_t matched, int32_t reached)
{
  {
    std::lock_guard<std::mutex> lock(mutex_);
    matched_ = matched;
    reached_ = reached;
  }
  changed_.notify_all();
}

bool Session::open(
  const Options & options, const MessageForm & form, const char * program, std::string & error)
{
  options_ = options;
  topic_name_ = "rt/" + options.topic;
  participant_ = make_participant(options, program, error);
  if (!participant_) {
    return false;
  }
  type_ = new FlipTopicType(form);
  type_support_.reset(type_);
  if (type_support_.register_type(participant_.get()) == ReturnCode_t::RETCODE_OK) {
    topic_ = participant_->create_topic(
      topic_name_, type_support_.get_type_name(), fdds::TOPIC_QOS_DEFAULT);
  }
  if (topic_ == nullptr) {
    error = "Fast DDS could not create the topic " + topic_name_ + " of " +
      type_support_.get_type_name();
    return false;
  }
  return true;
}

fdds::DataWriter * Session::create_writer(std::string & error)
{
  fdds::Publisher * publisher = participant_->create_publisher(fdds::PUBLISHER_QOS_DEFAULT);
  fdds::DataWriter * writer = publisher == nullptr ? nullptr :
    publisher->create_datawriter(topic_, writer_qos(options_.zero_copy), &watch_);
  if (writer == nullptr) {
    error = "Fast DDS could not create a writer on " + topic_name_ +
      (options_.zero_copy ? " with data sharing" : "");
  }
  return writer;
}

fdds::DataReader * Session::create_reader(std::string & error)
{
  fdds::Subscriber * subscriber = participant_->create_subscriber(fdds::SUBSCRIBER_QOS_DEFAULT);
  fdds::DataReader * reader = subscriber == nullptr ? nullptr :
    subscriber->create_datareader(topic_, reader_qos(options_.zero_copy), &watch_);
  if (reader == nullptr) {
    error = "Fast DDS could not create a reader on " + topic_name_ +
      (options_.zero_copy ? " with data sharing" : "");
  }
  return reader;
}

bool Session::wait_for_peer(const char * peer, std::string & error, int32_t count)
{
  if (watch_.wait_for_peer(std::chrono::duration<double>(options_.peer_timeout), count)) {
    return true;
  }
  const int32_t matched = watch_.matched();
  error = matched == 0 ?
    std::string("no ") + peer + " appeared on " + topic_name_ + " within " +
    seconds_text(options_.peer_timeout) :
    "only " + std::to_string(matched) + " of " + std::to_string(count) + " " + peer +
    "s appeared on " + topic_name_ + " within " + seconds_text(options_.peer_timeout);
  return false;
}

PeerWatch & Session::watch()
{
  return watch_;
}

FlipTopicType & Session::type()
{
  return *type_;
}

const std::string & Session::topic_name() const
{
  return topic_name_;
}

}  // namespace quibo_demo
