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
#include <fastdds/rtps/builtin/data/ReaderProxyData.h>
#include <fastdds/rtps/builtin/data/WriterProxyData.h>
#include <fastrtps/utils/IPLocator.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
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

// The demo's policies of a reliability, durability and history kind of Fast DDS.
Reliability reliability_of(fdds::ReliabilityQosPolicyKind kind)
{
  return kind == fdds::RELIABLE_RELIABILITY_QOS ? Reliability::reliable : Reliability::best_effort;
}

Durability durability_of(fdds::DurabilityQosPolicyKind kind)
{
  return kind == fdds::VOLATILE_DURABILITY_QOS ? Durability::volatile_ :
         Durability::transient_local;
}

// The policies of a writer's or reader's QoS, as the demo names them.
template<typename EndpointQos>
Qos policies_of(const EndpointQos & qos)
{
  Qos policies;
  policies.reliability = reliability_of(qos.reliability().kind);
  policies.durability = durability_of(qos.durability().kind);
  policies.history = qos.history().kind == fdds::KEEP_ALL_HISTORY_QOS ? History::keep_all :
    History::keep_last;
  policies.depth = static_cast<uint32_t>(qos.history().depth);
  return policies;
}

// Sets the policies of qos that are not system_default; keep_last gets resource limits of its
// depth, which Fast DDS requires to hold it, and keep_all_samples, when above 0, bounds keep_all.
template<typename EndpointQos>
void set_policies(EndpointQos & endpoint, const Qos & qos, int32_t keep_all_samples)
{
  if (qos.reliability != Reliability::system_default) {
    endpoint.reliability().kind = qos.reliability == Reliability::reliable ?
      fdds::RELIABLE_RELIABILITY_QOS : fdds::BEST_EFFORT_RELIABILITY_QOS;
  }
  if (qos.durability != Durability::system_default) {
    endpoint.durability().kind = qos.durability == Durability::transient_local ?
      fdds::TRANSIENT_LOCAL_DURABILITY_QOS : fdds::VOLATILE_DURABILITY_QOS;
  }
  if (qos.history == History::keep_all) {
    endpoint.history().kind = fdds::KEEP_ALL_HISTORY_QOS;
    if (keep_all_samples > 0) {
      endpoint.resource_limits().max_samples = keep_all_samples;
    }
  } else if (qos.history == History::keep_last) {
    endpoint.history().kind = fdds::KEEP_LAST_HISTORY_QOS;
    endpoint.history().depth = static_cast<int32_t>(qos.depth);
    endpoint.resource_limits().max_samples =
      std::max(endpoint.resource_limits().max_samples, static_cast<int32_t>(qos.depth));
    endpoint.resource_limits().max_samples_per_instance =
      std::max(
      endpoint.resource_limits().max_samples_per_instance,
      static_cast<int32_t>(qos.depth));
  }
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
  std::string & error, fdds::DomainParticipantListener * listener)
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
  // A peer may die, or across hosts drop off the network: it counts as gone after its lease
  // without a sign (Fast DDS's default is 20 s), so that the other end notices within its
  // timeout, and a killed reader holds up a writer that has others for less than that. Eight
  // announcements in the lease keep a lossy link from losing a live peer.
  const double lease = peer_lease_seconds(options);
  auto & discovery = qos.wire_protocol().builtin.discovery_config;
  discovery.leaseDuration = eprosima::fastrtps::Duration_t(lease);
  discovery.leaseDuration_announcementperiod = eprosima::fastrtps::Duration_t(lease / 8);
  Participant participant(
    fdds::DomainParticipantFactory::get_instance()->create_participant(
      static_cast<fdds::DomainId_t>(options.domain), qos, listener,
      fdds::StatusMask::none()));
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

fdds::DataWriterQos writer_qos(bool data_sharing, const Qos & policies)
{
  fdds::DataWriterQos qos = fdds::DATAWRITER_QOS_DEFAULT;
  qos.reliability().max_blocking_time = eprosima::fastrtps::Duration_t(0.05);
  // Keeping all: at most 256 unacknowledged samples, not Fast DDS's 5000: deleting the writer
  // releases them one by one while its heartbeat builds gaps over the rest, which for a full
  // default history took seconds on i386 and over a minute under qemu, and a stop must end at
  // once.
  set_policies(qos, policies, kKeepAllWriterSamples);
  set_data_sharing(qos.data_sharing(), data_sharing);
  // Samples written before the reader has matched this writer are resent at the next heartbeat;
  // a short period keeps that wait short.
  qos.reliable_writer_qos().times.heartbeatPeriod = eprosima::fastrtps::Duration_t(0.05);
  return qos;
}

fdds::DataReaderQos reader_qos(bool data_sharing, const Qos & policies)
{
  fdds::DataReaderQos qos = fdds::DATAREADER_QOS_DEFAULT;
  set_policies(qos, policies, 0);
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
      return changed_.wait_for(lock, slice, [&done] {return done();});
    });
}

bool PeerWatch::wait_for_peer(std::chrono::duration<double> timeout, int32_t count)
{
  // Also done when a peer turned out incompatible: it will not match.
  wait_for_count(timeout, [this, count] {return reached_ >= count || incompatible_ != 0;});
  std::lock_guard<std::mutex> lock(mutex_);
  return reached_ >= count;
}

void TopicDiscovery::on_publisher_discovery(
  fdds::DomainParticipant *, eprosima::fastrtps::rtps::WriterDiscoveryInfo && info)
{
  const eprosima::fastrtps::rtps::WriterProxyData & writer = info.info;
  record(
    true, writer.guid(), writer.topicName().c_str(), writer.typeName().c_str(),
    info.status == eprosima::fastrtps::rtps::WriterDiscoveryInfo::REMOVED_WRITER,
    Offered{reliability_of(writer.m_qos.m_reliability.kind),
      durability_of(writer.m_qos.m_durability.kind)});
}

void TopicDiscovery::on_subscriber_discovery(
  fdds::DomainParticipant *, eprosima::fastrtps::rtps::ReaderDiscoveryInfo && info)
{
  const eprosima::fastrtps::rtps::ReaderProxyData & reader = info.info;
  record(
    false, reader.guid(), reader.topicName().c_str(), reader.typeName().c_str(),
    info.status == eprosima::fastrtps::rtps::ReaderDiscoveryInfo::REMOVED_READER, Offered{});
}

void TopicDiscovery::record(
  bool writer, const eprosima::fastrtps::rtps::GUID_t & guid, const std::string & topic,
  const std::string & type, bool gone, const Offered & offered)
{
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (topic_ != topic) {
      return;
    }
    endpoints_.erase(
      std::remove_if(
        endpoints_.begin(), endpoints_.end(),
        [&guid](const Endpoint & known) {return known.guid == guid;}), endpoints_.end());
    if (!gone) {
      endpoints_.push_back(Endpoint{guid, writer, type, offered});
    }
  }
  changed_.notify_all();
}

void TopicDiscovery::watch(const std::string & topic, const std::string & type)
{
  std::lock_guard<std::mutex> lock(mutex_);
  topic_ = topic;
  type_ = type;
}

bool TopicDiscovery::wait_for_writer(
  std::chrono::duration<double> timeout, std::vector<Offered> & offers)
{
  return wait_until(
    timeout, [this, &offers](std::chrono::duration<double> slice) {
      std::unique_lock<std::mutex> lock(mutex_);
      offers.clear();
      changed_.wait_for(
        lock, slice, [this, &offers] {
          for (const Endpoint & endpoint : endpoints_) {
            if (endpoint.writer && endpoint.type == type_) {
              offers.push_back(endpoint.offered);
            }
          }
          return !offers.empty();
        });
      return !offers.empty();
    });
}

std::vector<std::string> TopicDiscovery::foreign(bool writers)
{
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> types;
  for (const Endpoint & endpoint : endpoints_) {
    if (endpoint.writer == writers && endpoint.type != type_) {
      types.push_back(endpoint.type);
    }
  }
  return types;
}

int32_t PeerWatch::matched()
{
  std::lock_guard<std::mutex> lock(mutex_);
  return matched_;
}

void PeerWatch::on_data(std::function<void(fdds::DataReader &)> handler)
{
  std::shared_ptr<const std::function<void(fdds::DataReader &)>> old;
  {
    std::lock_guard<std::mutex> lock(data_mutex_);
    old = std::move(data_handler_);
    if (handler) {
      data_handler_ = std::make_shared<const std::function<void(fdds::DataReader &)>>(
        std::move(handler));
    }
  }
  // Each call of the old handler holds a copy until it returns.
  while (old && old.use_count() > 1) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PeerWatch::on_data_available(fdds::DataReader * reader)
{
  std::shared_ptr<const std::function<void(fdds::DataReader &)>> handler;
  {
    std::lock_guard<std::mutex> lock(data_mutex_);
    handler = data_handler_;
  }
  if (handler) {
    (*handler)(*reader);
  }
}

void PeerWatch::on_offered_incompatible_qos(
  fdds::DataWriter *, const fdds::OfferedIncompatibleQosStatus & status)
{
  incompatible(status.last_policy_id);
}

void PeerWatch::on_requested_incompatible_qos(
  fdds::DataReader *, const fdds::RequestedIncompatibleQosStatus & status)
{
  incompatible(status.last_policy_id);
}

uint32_t PeerWatch::incompatible_policy()
{
  std::lock_guard<std::mutex> lock(mutex_);
  return incompatible_;
}

void PeerWatch::incompatible(uint32_t policy)
{
  {
    std::lock_guard<std::mutex> lock(mutex_);
    incompatible_ = policy;
  }
  changed_.notify_all();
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
  type_ = new FlipTopicType(form);
  type_support_.reset(type_);
  discovery_.watch(topic_name_, type_support_.get_type_name());
  participant_ = make_participant(options, program, error, &discovery_);
  if (!participant_) {
    return false;
  }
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

fdds::DataWriter * Session::create_writer(const Qos & qos, std::string & error)
{
  fdds::Publisher * publisher = participant_->create_publisher(fdds::PUBLISHER_QOS_DEFAULT);
  fdds::DataWriter * writer = publisher == nullptr ? nullptr :
    publisher->create_datawriter(topic_, writer_qos(options_.zero_copy, qos), &watch_);
  if (writer == nullptr) {
    error = "Fast DDS could not create a writer on " + topic_name_ + " with " + qos_text(qos) +
      (options_.zero_copy ? " and data sharing" : "");
    return nullptr;
  }
  qos_ = policies_of(writer->get_qos());
  writer_ = true;
  return writer;
}

fdds::DataReader * Session::create_reader(const Qos & qos, std::string & error)
{
  fdds::Subscriber * subscriber = participant_->create_subscriber(fdds::SUBSCRIBER_QOS_DEFAULT);
  fdds::DataReader * reader = subscriber == nullptr ? nullptr :
    subscriber->create_datareader(topic_, reader_qos(options_.zero_copy, qos), &watch_);
  if (reader == nullptr) {
    error = "Fast DDS could not create a reader on " + topic_name_ + " with " + qos_text(qos) +
      (options_.zero_copy ? " and data sharing" : "");
    return nullptr;
  }
  qos_ = policies_of(reader->get_qos());
  return reader;
}

bool Session::wait_for_writers(std::vector<Offered> & offers, std::string & error)
{
  if (discovery_.wait_for_writer(std::chrono::duration<double>(options_.peer_timeout), offers)) {
    return true;
  }
  error = no_peer_text("publisher", topic_name_, options_, false, discovery_.foreign(true));
  return false;
}

std::vector<std::string> Session::foreign(bool writers)
{
  return discovery_.foreign(writers);
}

const Qos & Session::qos() const
{
  return qos_;
}

bool Session::wait_for_peer(const char * peer, std::string & error, int32_t count)
{
  if (watch_.wait_for_peer(std::chrono::duration<double>(options_.peer_timeout), count)) {
    return true;
  }
  const int32_t matched = watch_.matched();
  const uint32_t policy = watch_.incompatible_policy();
  if (policy != 0) {
    linger_after_incompatibility();
    error = incompatible_text(peer, topic_name_, policy, qos_, writer_);
    return false;
  }
  const std::vector<std::string> foreign = discovery_.foreign(!writer_);
  if (matched == 0) {
    error = no_peer_text(peer, topic_name_, options_, false, foreign);
    return false;
  }
  const std::string others = foreign_text(writer_ ? "reader" : "writer", topic_name_, foreign);
  error = "only " + std::to_string(matched) + " of " + std::to_string(count) + " " + peer +
    "s appeared on " + topic_name_ + " within " + seconds_text(options_.peer_timeout) +
    (others.empty() ? "" : "; " + others);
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
