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

// The Cyclone DDS side of a demo process: a domain configured for 127.0.0.1 only, its
// participant, the topic of an introspected type, one writer or reader, and the peer waits.
#ifndef QUIBO_FLIP_ROAD__CYCLONE__SESSION_HPP_
#define QUIBO_FLIP_ROAD__CYCLONE__SESSION_HPP_

#include <dds/dds.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "options.hpp"
#include "qos.hpp"

namespace quibo_demo::cyclone
{

/// Returns the Cyclone DDS configuration of the demo: the loopback interface only, multicast off,
/// discovery by unicast to 127.0.0.1 (Peers), a participant index of its own so that peers find
/// its well-known ports, shared memory off (the default; some builds, such as Debian's i386 one,
/// do not even know the setting), and key hashes sent with every sample and
/// unregistration (Fast DDS ignores an unregistration that lacks one, and would learn of a
/// writer's departure only from its lease), and a lease of lease_seconds (Cyclone's default is
/// 10 s).
std::string loopback_config(double lease_seconds);

/// Returns "<name>: <text of the return code>".
std::string dds_error(const char * what, dds_return_t code);

/// The domain, participant and topic of one process, deleted with everything in them.
class Session
{
public:
  Session() = default;
  Session(const Session &) = delete;
  Session & operator=(const Session &) = delete;

  /// Deletes the domain with every entity in it.
  ~Session();

  /// Creates the domain of the options with loopback_config(), the participant and the topic
  /// "rt/<topic>" of the descriptor's type.
  /**
   * \return false with a one-line reason in error when Cyclone DDS refuses one of them.
   */
  bool open(
    const Options & options, const dds_topic_descriptor_t & descriptor,
    std::string & error);

  /// Creates the writer with the policies of qos; by default reliable, keep-all, transient-local
  /// (a reader that learns of it late still asks for the samples written before; up to 256, or
  /// the keep_last depth, are kept for readers that come after the writes). Always XCDR1 only,
  /// a reliable write blocking for room at most 50 ms. 0 with a reason in error.
  dds_entity_t create_writer(const Qos & qos, std::string & error);

  /// Creates the reader with the policies of qos (by default reliable, keep-all,
  /// transient-local), XCDR1 only. 0 with a reason.
  dds_entity_t create_reader(const Qos & qos, std::string & error);

  /// Waits, as long as the options' peer timeout, until a writer of the type on the topic is
  /// known through the built-in publication topic, and gives what the known ones offer; false
  /// with a reason in error when none is (it names the domain, the transport and any writers
  /// of another type).
  bool wait_for_writers(std::vector<Offered> & offers, std::string & error);

  /// Waits, as long as the options' peer timeout, until the writer or reader has had a match.
  /// A match that has ended counts as well: a publisher that matched, delivered and left between
  /// two looks still left its samples in the reader.
  /**
   * \param peer what the other end is called in the reason ("publisher", "subscriber").
   * \return false with a one-line reason in error when none came, when a peer's QoS is
   *   incompatible (the reason names the policy), or when a stop was requested (fail_run
   *   reports it).
   */
  bool wait_for_peer(dds_entity_t entity, const char * peer, std::string & error);

  /// The type name of each writer (or reader) of another type on the topic, known now.
  std::vector<std::string> foreign(bool writers) const;

  /// The QoS of the writer or reader, as Cyclone DDS took it.
  const Qos & qos() const;

  /// Waits at most timeout until the reader has no matched writer left; false if one still is,
  /// or a stop was requested.
  bool wait_for_no_peer(dds_entity_t reader, std::chrono::duration<double> timeout);

  /// The number of peers matched by the writer or reader now, or -1 when Cyclone cannot tell.
  static int32_t matched(dds_entity_t entity);

  /// The participant.
  dds_entity_t participant() const;

  /// The DDS topic name, "rt/<topic>".
  const std::string & topic_name() const;

private:
  // Creates the writer or reader of the QoS and reads back what it took; 0 with a reason.
  dds_entity_t create_endpoint(bool writer, const Qos & qos, std::string & error);

  // The number of peers matched by the writer or reader now (or, when ever is true, since it was
  // created), or -1 when Cyclone cannot tell.
  static int32_t match_count(dds_entity_t entity, bool ever);

  Options options_;
  Qos qos_;
  bool writer_ = false;
  dds_entity_t domain_ = 0;
  dds_entity_t participant_ = 0;
  dds_entity_t topic_ = 0;
  std::string topic_name_;
  std::string type_name_;
};

}  // namespace quibo_demo::cyclone

#endif  // QUIBO_FLIP_ROAD__CYCLONE__SESSION_HPP_
