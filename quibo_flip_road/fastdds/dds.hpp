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

// The Fast DDS set-up that the demo's two processes share: a participant that talks only over
// shared memory or 127.0.0.1, reliable QoS, and a watch on the matched peer.
#ifndef QUIBO_FLIP_ROAD__FASTDDS__DDS_HPP_
#define QUIBO_FLIP_ROAD__FASTDDS__DDS_HPP_

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include <fastdds/dds/core/LoanableSequence.hpp>
#include <fastdds/dds/domain/DomainParticipant.hpp>
#include <fastdds/dds/domain/DomainParticipantListener.hpp>
#include <fastdds/dds/publisher/DataWriter.hpp>
#include <fastdds/dds/publisher/DataWriterListener.hpp>
#include <fastdds/dds/publisher/qos/DataWriterQos.hpp>
#include <fastdds/dds/subscriber/DataReader.hpp>
#include <fastdds/dds/subscriber/DataReaderListener.hpp>
#include <fastdds/dds/subscriber/qos/DataReaderQos.hpp>
#include <fastdds/dds/topic/Topic.hpp>
#include <fastdds/dds/topic/TypeSupport.hpp>

#include "discovery.hpp"
#include "flip_topic_type.hpp"
#include "options.hpp"
#include "qos.hpp"
#include "road.hpp"
#include "stop.hpp"

namespace quibo_demo
{

/// A sequence that a reader's take fills with samples lent in place, of any type: it starts empty
/// and owns none, so Fast DDS lends; each element is the address of a sample.
using LentSamples = eprosima::fastdds::dds::LoanableSequence<uint8_t>;

/// Deletes a participant with everything it contains.
struct ParticipantDeleter
{
  /// Deletes the participant's entities, then the participant.
  void operator()(eprosima::fastdds::dds::DomainParticipant * participant) const;
};

/// A participant owned by the caller, deleted with its entities.
using Participant =
  std::unique_ptr<eprosima::fastdds::dds::DomainParticipant, ParticipantDeleter>;

/// Creates a participant named name on the options' domain, as Session::open describes, with the
/// listener (may be null) for discovery only: no status of its entities goes to it (a data status
/// there would take the place of the reader's own data listener). Null with a one-line reason in
/// error when Fast DDS refuses or no peer address is local.
Participant make_participant(
  const Options & options, const std::string & name,
  std::string & error, eprosima::fastdds::dds::DomainParticipantListener * listener = nullptr);

/// The QoS of the demo's writers of the given policies, as Session::create_writer describes; data
/// sharing on when asked (the writer's samples then sit in a shared-memory pool that its readers
/// on this host read directly), off otherwise.
eprosima::fastdds::dds::DataWriterQos writer_qos(
  bool data_sharing = false, const Qos & qos = Qos{});

/// The QoS of the demo's readers of the given policies, as Session::create_reader describes;
/// data sharing as for writer_qos.
eprosima::fastdds::dds::DataReaderQos reader_qos(
  bool data_sharing = false, const Qos & qos = Qos{});

/// Records the writers and readers on one topic as discovery reports them: what the writers of
/// the topic's type offer, and the type names of the endpoints of another type, which never
/// match; lets a thread wait for the first writer of the type.
class TopicDiscovery : public eprosima::fastdds::dds::DomainParticipantListener
{
public:
  /// Records a writer found, changed or gone on the topic set with watch.
  void on_publisher_discovery(
    eprosima::fastdds::dds::DomainParticipant * participant,
    eprosima::fastrtps::rtps::WriterDiscoveryInfo && info) override;

  /// Records a reader found, changed or gone on the topic set with watch.
  void on_subscriber_discovery(
    eprosima::fastdds::dds::DomainParticipant * participant,
    eprosima::fastrtps::rtps::ReaderDiscoveryInfo && info) override;

  /// Sets the DDS topic name and the type name whose endpoints count.
  void watch(const std::string & topic, const std::string & type);

  /// Waits until at least one writer of the type is known; false when none is within the
  /// timeout or a stop was requested. offers: what each known writer offers.
  bool wait_for_writer(std::chrono::duration<double> timeout, std::vector<Offered> & offers);

  /// The type name of each writer (or reader) of another type known now on the topic.
  std::vector<std::string> foreign(bool writers);

private:
  // Records the endpoint of the guid on the topic, or forgets it when gone; offered is what a
  // writer offers.
  void record(
    bool writer, const eprosima::fastrtps::rtps::GUID_t & guid, const std::string & topic,
    const std::string & type, bool gone, const Offered & offered);

  // One endpoint on the topic.
  struct Endpoint
  {
    eprosima::fastrtps::rtps::GUID_t guid;
    bool writer;
    std::string type;
    Offered offered;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string topic_;
  std::string type_;
  std::vector<Endpoint> endpoints_;
};

/// Counts the peers matched by a writer or a reader and lets a thread wait for a change.
class PeerWatch : public eprosima::fastdds::dds::DataWriterListener,
  public eprosima::fastdds::dds::DataReaderListener
{
public:
  /// Records the writer's matched readers.
  void on_publication_matched(
    eprosima::fastdds::dds::DataWriter * writer,
    const eprosima::fastdds::dds::PublicationMatchedStatus & status) override;

  /// Records the reader's matched writers.
  void on_subscription_matched(
    eprosima::fastdds::dds::DataReader * reader,
    const eprosima::fastdds::dds::SubscriptionMatchedStatus & status) override;

  /// Waits until at least count peers are matched, for a reader counting those that have left
  /// since (a publisher that matched, delivered and left before the wait looked still left its
  /// samples); false when fewer are within the timeout or a stop was requested.
  bool wait_for_peer(std::chrono::duration<double> timeout, int32_t count = 1);

  /// The number of peers matched now.
  int32_t matched();

  /// Records that the writer's QoS and a reader's did not match.
  void on_offered_incompatible_qos(
    eprosima::fastdds::dds::DataWriter * writer,
    const eprosima::fastdds::dds::OfferedIncompatibleQosStatus & status) override;

  /// Records that the reader's QoS and a writer's did not match.
  void on_requested_incompatible_qos(
    eprosima::fastdds::dds::DataReader * reader,
    const eprosima::fastdds::dds::RequestedIncompatibleQosStatus & status) override;

  /// The DDS id of the last policy that made a peer incompatible, 0 when none did.
  uint32_t incompatible_policy();

  /// Calls handler on the reader's listener threads whenever data arrives, from now on; null for
  /// none. Returns once every call of the handler before is over. No lock is held while the
  /// handler runs: Fast DDS calls it from more than one thread, some holding the reader's lock.
  void on_data(std::function<void(eprosima::fastdds::dds::DataReader &)> handler);

  /// Calls the data handler, if any.
  void on_data_available(eprosima::fastdds::dds::DataReader * reader) override;

private:
  // Waits until the matched count satisfies done, as wait_until does.
  template<typename Done>
  bool wait_for_count(std::chrono::duration<double> timeout, Done done);

  // Stores the matched counts and wakes the waiters.
  void update(int32_t matched, int32_t reached);

  // Stores the policy of an incompatible peer and wakes the waiters.
  void incompatible(uint32_t policy);

  std::mutex mutex_;
  std::condition_variable changed_;
  int32_t matched_ = 0;
  uint32_t incompatible_ = 0;
  // What wait_for_peer counts: for a writer the readers matched now, for a reader every writer
  // it has matched.
  int32_t reached_ = 0;
  // The data handler; every call holds a copy of the pointer while it runs.
  std::mutex data_mutex_;
  std::shared_ptr<const std::function<void(eprosima::fastdds::dds::DataReader &)>> data_handler_;
};

/// The DDS side of one demo process: its participant, the topic "rt/<topic>" of the Flip type
/// of one message form, its one writer or reader, and the watch on the peer at the other end.
class Session
{
public:
  /// Creates the participant (named after the program) on the options' domain, with the builtin
  /// transports off and only the chosen one: shared memory, or UDPv4 bound to 127.0.0.1 with
  /// unicast discovery locators and initial peers on 127.0.0.1 (no multicast locator at all).
  /// With peer addresses, UDPv4 instead: interface whitelist and initial peers exactly those
  /// addresses, unicast locators the ones among them that belong to this host. Then registers
  /// the type and creates the topic.
  /**
   * \return false with a one-line reason in error when Fast DDS refuses one of them.
   */
  bool open(
    const Options & options, const MessageForm & form, const char * program,
    std::string & error);

  /// Creates the writer with the policies of qos; by default reliable, keeping all samples until
  /// acknowledged (at most 256, so that deleting it is quick), transient-local (a reader that
  /// learns of this writer only after the first samples still asks for them). Always: no data
  /// sharing (every sample goes through serialization and the transport) unless the options ask
  /// for zero copy, heartbeats every 50 ms, each write blocking for room at most 50 ms, so that a
  /// sender that retries sees a stop soon. Null with a reason in error.
  eprosima::fastdds::dds::DataWriter * create_writer(const Qos & qos, std::string & error);

  /// Creates the reader with the policies of qos; by default reliable, keeping all samples,
  /// transient-local (it asks a writer that it learns of late for the samples written before).
  /// Data sharing as for the writer. Null with a reason in error.
  eprosima::fastdds::dds::DataReader * create_reader(const Qos & qos, std::string & error);

  /// Waits, as long as the options' peer timeout, until a writer of the type on the topic is
  /// known, and gives what the known ones offer; false with a reason in error when none is (it
  /// names the domain, the transport and any writers of another type).
  bool wait_for_writers(std::vector<Offered> & offers, std::string & error);

  /// Waits, as long as the options' peer timeout, until the writer or reader has count matches.
  /**
   * \param peer what the other end is called in the reason ("publisher", "subscriber").
   * \return false with a one-line reason in error when fewer came, when a peer's QoS is
   *   incompatible (the reason names the policy), or when a stop was requested (fail_run
   *   reports it).
   */
  bool wait_for_peer(const char * peer, std::string & error, int32_t count = 1);

  /// The type name of each writer (or reader) of another type on the topic, known now.
  std::vector<std::string> foreign(bool writers);

  /// The QoS of the writer or reader, as Fast DDS took it.
  const Qos & qos() const;

  /// The watch on the peer.
  PeerWatch & watch();

  /// The topic type, which makes and releases samples and keeps the first payload read.
  FlipTopicType & type();

  /// The DDS topic name, "rt/<topic>".
  const std::string & topic_name() const;

private:
  // Members are destroyed in reverse order: the participant, with every entity it holds, goes
  // before the listener that its writer or reader calls.
  PeerWatch watch_;
  TopicDiscovery discovery_;
  Options options_;
  Qos qos_;
  bool writer_ = false;
  Participant participant_;
  FlipTopicType * type_ = nullptr;  // owned by type_support_
  eprosima::fastdds::dds::TypeSupport type_support_;
  eprosima::fastdds::dds::Topic * topic_ = nullptr;
  std::string topic_name_;
};

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__FASTDDS__DDS_HPP_
