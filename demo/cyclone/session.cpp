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

#include "stop.hpp"

namespace quibo_demo::cyclone
{

namespace
{

// A QoS object owned by the caller.
using Qos = std::unique_ptr<dds_qos_t, decltype(&dds_delete_qos)>;

// The QoS that writer and reader share: reliable (a write blocks for room at most 50 ms, so
// that a sender that retries sees a stop soon), keep-all, transient-local, and the XCDR1
// encoding that Fast DDS 2.9 reads.
Qos endpoint_qos()
{
  Qos qos(dds_create_qos(), &dds_delete_qos);
  dds_qset_reliability(qos.get(), DDS_RELIABILITY_RELIABLE, DDS_MSECS(50));
  dds_qset_history(qos.get(), DDS_HISTORY_KEEP_ALL, 0);
  dds_qset_durability(qos.get(), DDS_DURABILITY_TRANSIENT_LOCAL);
  const dds_data_representation_id_t xcdr1 = DDS_DATA_REPRESENTATION_XCDR1;
  dds_qset_data_representation(qos.get(), 1, &xcdr1);
  return qos;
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

std::string loopback_config()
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
    "</Discovery>"
    "<Internal><GenerateKeyhash>true</GenerateKeyhash></Internal>"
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
  domain_ = dds_create_domain(options.domain, loopback_config().c_str());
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

dds_entity_t Session::create_writer(std::string & error)
{
  const dds_entity_t writer =
    dds_create_writer(participant_, topic_, endpoint_qos().get(), nullptr);
  if (writer < 0) {
    error = dds_error(("Cyclone DDS could not create a writer on " + topic_name_).c_str(), writer);
    return 0;
  }
  return writer;
}

dds_entity_t Session::create_reader(std::string & error)
{
  const dds_entity_t reader =
    dds_create_reader(participant_, topic_, endpoint_qos().get(), nullptr);
  if (reader < 0) {
    error = dds_error(("Cyclone DDS could not create a reader on " + topic_name_).c_str(), reader);
    return 0;
  }
  return reader;
}

bool Session::wait_for_peer(dds_entity_t entity, const char * peer, std::string & error)
{
  if (poll_until(
      std::chrono::duration<double>(options_.peer_timeout),
      [entity] {return match_count(entity, true) > 0;}))
  {
    return true;
  }
  error = std::string("no ") + peer + " appeared on " + topic_name_ + " within " +
    seconds_text(options_.peer_timeout);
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
