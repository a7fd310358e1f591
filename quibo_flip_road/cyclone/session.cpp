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

// Domain, participant, QoS and peer waits of the demo's Cyclone DDS programs.
#include "session.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "discovery.hpp"
#include "stop.hpp"

namespace quibo_demo::cyclone
{

namespace
{

// A QoS object owned by the caller.
using QosPointer = std::unique_ptr<dds_qos_t, decltype(&dds_delete_qos)>;

// The Cyclone QoS of the policies that are not system_default (a reliable write blocks for room
// at most 50 ms, so that a sender that retries sees a stop soon), and always the XCDR1 encoding
// that Fast DDS 2.9 reads.
QosPointer endpoint_qos(const Qos & policies)
{
  QosPointer qos(dds_create_qos(), &dds_delete_qos);
  if (policies.reliability != Reliability::system_default) {
    dds_qset_reliability(
      qos.get(), policies.reliability == Reliability::reliable ? DDS_RELIABILITY_RELIABLE :
      DDS_RELIABILITY_BEST_EFFORT, DDS_MSECS(50));
  }
  const auto depth = static_cast<int32_t>(policies.depth);
  if (policies.history != History::system_default) {
    dds_qset_history(
      qos.get(), policies.history == History::keep_all ? DDS_HISTORY_KEEP_ALL :
      DDS_HISTORY_KEEP_LAST, depth);
  }
  if (policies.durability == Durability::transient_local) {
    dds_qset_durability(qos.get(), DDS_DURABILITY_TRANSIENT_LOCAL);
    // Cyclone keeps only the last sample for late readers unless told otherwise; with keep_all,
    // as many as a Fast DDS writer of the road keeps.
    dds_qset_durability_service(
      qos.get(), 0, DDS_HISTORY_KEEP_LAST,
      policies.history == History::keep_last ? depth : kKeepAllWriterSamples,
      DDS_LENGTH_UNLIMITED, DDS_LENGTH_UNLIMITED, DDS_LENGTH_UNLIMITED);
  } else if (policies.durability == Durability::volatile_) {
    dds_qset_durability(qos.get(), DDS_DURABILITY_VOLATILE);
  }
  const dds_data_representation_id_t xcdr1 = DDS_DATA_REPRESENTATION_XCDR1;
  dds_qset_data_representation(qos.get(), 1, &xcdr1);
  return qos;
}

// The policies of a Cyclone QoS, as the demo names them.
Qos policies_of(const dds_qos_t * qos)
{
  Qos policies;
  dds_reliability_kind_t reliability = DDS_RELIABILITY_BEST_EFFORT;
  dds_duration_t blocking = 0;
  dds_qget_reliability(qos, &reliability, &blocking);
  policies.reliability = reliability == DDS_RELIABILITY_RELIABLE ? Reliability::reliable :
    Reliability::best_effort;
  dds_durability_kind_t durability = DDS_DURABILITY_VOLATILE;
  dds_qget_durability(qos, &durability);
  policies.durability = durability == DDS_DURABILITY_VOLATILE ? Durability::volatile_ :
    Durability::transient_local;
  dds_history_kind_t history = DDS_HISTORY_KEEP_LAST;
  int32_t depth = 1;
  dds_qget_history(qos, &history, &depth);
  policies.history = history == DDS_HISTORY_KEEP_ALL ? History::keep_all : History::keep_last;
  policies.depth = static_cast<uint32_t>(depth);
  return policies;
}

// The DDS id of the last policy that made a peer of the writer or reader incompatible, 0 when
// none did.
uint32_t incompatible_policy_of(dds_entity_t entity)
{
  dds_offered_incompatible_qos_status_t offered{};
  if (dds_get_offered_incompatible_qos_status(entity, &offered) == DDS_RETCODE_OK) {
    return offered.total_count > 0 ? offered.last_policy_id : 0;
  }
  dds_requested_incompatible_qos_status_t requested{};
  if (dds_get_requested_incompatible_qos_status(entity, &requested) == DDS_RETCODE_OK) {
    return requested.total_count > 0 ? requested.last_policy_id : 0;
  }
  return 0;
}

// Calls ready every 5 ms (or less, as what remains of the timeout) until it returns true, the
// timeout has passed or a stop is requested; true when it returned true.
template<typename Ready>
bool poll_until(std::chrono::duration<double> timeout, Ready ready)
{
  return wait_until(
    timeout, [ready](std::chrono::duration<double> slice) {
      if (ready()) {
        return true;
      }
      std::this_thread::sleep_for(
        std::min(slice, std::chrono::duration<double>(0.005)));
      return false;
    });
}

}  // namespace

std::string loopback_config(double lease_seconds)
{
  return
    "<CycloneDDS><Domain id=\"any\">"
    "<General>"
    "<Interfaces><NetworkInterface address=\"127.0.0.1\"/></Interfaces>"
    "<AllowMulticast>false</AllowMulticast>"
    "</General>"
    "<Discovery>"
    "<ParticipantIndex>auto</ParticipantIndex>"
    "<Peers><Peer address=\"127.0.0.1\"/></Peers>"
    "<LeaseDuration>" + std::to_string(static_cast<int>(lease_seconds * 1000)) +
    "ms</LeaseDuration>"
    "</Discovery>"
    "<Internal><GenerateKeyhash>true</GenerateKeyhash>"
    "<HeartbeatInterval min=\"5ms\">10ms</HeartbeatInterval></Internal>"
    "</Domain></CycloneDDS>";
}

std::string dds_error(const char * what, dds_return_t code)
{
  return std::string(what) + ": " + dds_strretcode(code);
}

Session::~Session()
{
  if (domain_ > 0) {
    dds_delete(domain_);
  }
}

bool Session::open(
  const Options & options, const dds_topic_descriptor_t & descriptor, std::string & error)
{
  options_ = options;
  topic_name_ = "rt/" + options.topic;
  type_name_ = descriptor.m_typename;
  domain_ = dds_create_domain(
    options.domain, loopback_config(peer_lease_seconds(options)).c_str());
  if (domain_ < 0) {
    error = dds_error(
      ("Cyclone DDS could not create domain " +
      std::to_string(options.domain)).c_str(), domain_);
    return false;
  }
  participant_ = dds_create_participant(options.domain, nullptr, nullptr);
  if (participant_ < 0) {
    error = dds_error("Cyclone DDS could not create a participant", participant_);
    return false;
  }
  topic_ = dds_create_topic(participant_, &descriptor, topic_name_.c_str(), nullptr, nullptr);
  if (topic_ < 0) {
    error = dds_error(
      ("Cyclone DDS could not create the topic " + topic_name_ + " of " +
      descriptor.m_typename).c_str(), topic_);
    return false;
  }
  return true;
}

dds_entity_t Session::create_writer(const Qos & qos, std::string & error)
{
  return create_endpoint(true, qos, error);
}

dds_entity_t Session::create_reader(const Qos & qos, std::string & error)
{
  return create_endpoint(false, qos, error);
}

dds_entity_t Session::create_endpoint(bool writer, const Qos & qos, std::string & error)
{
  const QosPointer requested = endpoint_qos(qos);
  const dds_entity_t endpoint = writer ?
    dds_create_writer(participant_, topic_, requested.get(), nullptr) :
    dds_create_reader(participant_, topic_, requested.get(), nullptr);
  if (endpoint < 0) {
    error = dds_error(
      ("Cyclone DDS could not create a " + std::string(writer ? "writer" : "reader") + " on " +
      topic_name_ + " with " + qos_text(qos)).c_str(), endpoint);
    return 0;
  }
  const QosPointer taken(dds_create_qos(), &dds_delete_qos);
  if (dds_get_qos(endpoint, taken.get()) == DDS_RETCODE_OK) {
    qos_ = policies_of(taken.get());
  }
  writer_ = writer;
  return endpoint;
}

namespace
{

// Takes (or, with take false, reads) what a reader of a built-in endpoint topic holds and has not
// given before, and calls each(endpoint, instance, alive) for every sample of an endpoint, alive
// false for one that is gone.
template<typename Each>
void endpoint_samples(dds_entity_t builtin, bool take, Each each)
{
  void * samples[16] = {};
  dds_sample_info_t infos[16];
  dds_return_t got = 0;
  do {
    got = take ? dds_take(builtin, samples, infos, 16, 16) :
      dds_read_mask(builtin, samples, infos, 16, 16, DDS_NOT_READ_SAMPLE_STATE);
    for (dds_return_t i = 0; i < got; ++i) {
      each(
        static_cast<const dds_builtintopic_endpoint_t *>(samples[i]), infos[i].instance_handle,
        infos[i].valid_data && infos[i].instance_state == DDS_IST_ALIVE);
    }
    if (got > 0) {
      dds_return_loan(builtin, samples, got);
    }
  } while (got == 16);
}

}  // namespace

std::vector<std::string> Session::foreign(bool writers) const
{
  std::vector<std::string> types;
  const dds_entity_t builtin = dds_create_reader(
    participant_, writers ? DDS_BUILTIN_TOPIC_DCPSPUBLICATION : DDS_BUILTIN_TOPIC_DCPSSUBSCRIPTION,
    nullptr, nullptr);
  if (builtin < 0) {
    return types;
  }
  endpoint_samples(
    builtin, false, [this, &types](
      const dds_builtintopic_endpoint_t * endpoint, dds_instance_handle_t, bool alive) {
      if (alive && topic_name_ == endpoint->topic_name && type_name_ != endpoint->type_name) {
        types.emplace_back(endpoint->type_name);
      }
    });
  dds_delete(builtin);
  return types;
}

bool Session::wait_for_writers(std::vector<Offered> & offers, std::string & error)
{
  const dds_entity_t publications =
    dds_create_reader(participant_, DDS_BUILTIN_TOPIC_DCPSPUBLICATION, nullptr, nullptr);
  if (publications < 0) {
    error = dds_error("Cyclone DDS could not read the built-in publication topic", publications);
    return false;
  }
  // The writers of the type on the topic by instance, with what each offers; a disposed one is
  // gone. Writers of another type never match, and are not counted.
  std::vector<std::pair<dds_instance_handle_t, Offered>> writers;
  const bool found = poll_until(
    std::chrono::duration<double>(options_.peer_timeout), [&] {
      endpoint_samples(
        publications, true, [this, &writers](
          const dds_builtintopic_endpoint_t * endpoint, dds_instance_handle_t instance,
          bool alive) {
          writers.erase(
            std::remove_if(
              writers.begin(), writers.end(),
              [instance](const auto & writer) {return writer.first == instance;}), writers.end());
          if (alive && topic_name_ == endpoint->topic_name &&
          type_name_ == endpoint->type_name)
          {
            const Qos offered = policies_of(endpoint->qos);
            writers.emplace_back(instance, Offered{offered.reliability, offered.durability});
          }
        });
      return !writers.empty();
    });
  dds_delete(publications);
  if (!found) {
    error = no_peer_text("publisher", topic_name_, options_, true, foreign(true));
    return false;
  }
  offers.clear();
  for (const auto & writer : writers) {
    offers.push_back(writer.second);
  }
  return true;
}

const Qos & Session::qos() const
{
  return qos_;
}

bool Session::wait_for_peer(dds_entity_t entity, const char * peer, std::string & error)
{
  uint32_t policy = 0;
  if (poll_until(
      std::chrono::duration<double>(options_.peer_timeout),
      [entity, &policy] {
        policy = incompatible_policy_of(entity);
        return match_count(entity, true) > 0 || policy != 0;
      }) && match_count(entity, true) > 0)
  {
    return true;
  }
  if (policy != 0) {
    linger_after_incompatibility();
    error = incompatible_text(peer, topic_name_, policy, qos_, writer_);
    return false;
  }
  error = no_peer_text(peer, topic_name_, options_, true, foreign(!writer_));
  return false;
}

bool Session::wait_for_no_peer(dds_entity_t reader, std::chrono::duration<double> timeout)
{
  return poll_until(timeout, [reader] {return matched(reader) <= 0;});
}

dds_entity_t Session::participant() const
{
  return participant_;
}

const std::string & Session::topic_name() const
{
  return topic_name_;
}

int32_t Session::matched(dds_entity_t entity)
{
  return match_count(entity, false);
}

int32_t Session::match_count(dds_entity_t entity, bool ever)
{
  dds_publication_matched_status_t publication{};
  if (dds_get_publication_matched_status(entity, &publication) == DDS_RETCODE_OK) {
    return static_cast<int32_t>(ever ? publication.total_count : publication.current_count);
  }
  dds_subscription_matched_status_t subscription{};
  if (dds_get_subscription_matched_status(entity, &subscription) == DDS_RETCODE_OK) {
    return static_cast<int32_t>(ever ? subscription.total_count : subscription.current_count);
  }
  return -1;
}

}  // namespace quibo_demo::cyclone
