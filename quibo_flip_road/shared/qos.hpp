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

// The QoS of the demo's endpoints, named and valued as the ROS 2 command line names them, and the
// choice of the adaptive subscriber; the same for both middlewares.
#ifndef QUIBO_FLIP_ROAD__SHARED__QOS_HPP_
#define QUIBO_FLIP_ROAD__SHARED__QOS_HPP_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quibo_demo
{

/// Reliability; system_default leaves the middleware's own default.
enum class Reliability { reliable, best_effort, system_default };
/// Durability; system_default leaves the middleware's own default.
enum class Durability { transient_local, volatile_, system_default };
/// History; system_default leaves the middleware's own default.
enum class History { keep_last, keep_all, system_default };

/// Highest --qos-depth.
constexpr uint32_t kMaxDepth = 100000;

/// Samples that a keep_all writer of the road keeps at most, for both vendors: what a late
/// transient-local reader can still get, and few enough that deleting the writer is quick.
constexpr int32_t kKeepAllWriterSamples = 256;

/// The QoS an endpoint is created with, or, read back from one, the QoS it has.
struct Qos
{
  Reliability reliability = Reliability::reliable;
  Durability durability = Durability::transient_local;
  History history = History::keep_all;
  /// Samples kept with keep_last.
  uint32_t depth = 10;
};

/// What the QoS options ask for: the profile (--qos-profile) and the policies given one by one
/// (--qos-reliability, --qos-durability, --qos-history, --qos-depth), which override it.
struct QosRequest
{
  /// Name of the profile; empty when none was given.
  std::string profile;
  std::optional<Reliability> reliability;
  std::optional<Durability> durability;
  std::optional<History> history;
  std::optional<uint32_t> depth;
};

/// The QoS that the request asks for, given or from the profile, over the road's own QoS
/// (reliable, transient_local, keep_all) for what neither sets. A depth given alone selects
/// keep_last.
Qos requested_qos(const QosRequest & request);

/// True when a subscriber with this request adapts its reliability or durability to the
/// publishers it finds: neither the profile nor an option sets that policy.
bool adapts(const QosRequest & request);

/// Reads the value of a QoS option into request; false with "bad value of <option>: <value>
/// (allowed: ...)" in error when the value is not one of those. Only names the options above.
bool parse_qos_option(
  const std::string & option, const char * value, QosRequest & request, std::string & error);

/// Why the QoS options given do not go together, or "" when they do: a depth belongs to
/// keep_last, so --qos-depth with another --qos-history is refused rather than dropped.
std::string qos_request_problem(const QosRequest & request);

/// True when the option is one of the QoS options.
bool is_qos_option(const std::string & option);

/// The lines of --help of each QoS option.
extern const char kQosProfileHelp[];
extern const char kQosReliabilityHelp[];
extern const char kQosDurabilityHelp[];
extern const char kQosHistoryHelp[];
extern const char kQosDepthHelp[];

/// What a writer offers of the request-offered policies that the subscriber adapts.
struct Offered
{
  Reliability reliability;
  Durability durability;
};

/// The adaptive subscriber's choice: the requested QoS with every policy that the request leaves
/// to adapting set to the most that every offered writer gives (reliable only when each one is,
/// transient_local only when each one is); reason says what was chosen and why, in one line.
Qos adapt(const QosRequest & request, const std::vector<Offered> & offers, std::string & reason);

/// True when a reader of this QoS is due every message of a run of count: reliable,
/// transient_local (a volatile reader is owed only what is written after it matched), and
/// keep_all or keep_last at least count deep.
bool promises_delivery(const Qos & qos, uint32_t count);

/// Messages that a reliable writer of this QoS writes between two waits for acknowledgements:
/// every (at most count) for keep_all, whose history holds what its readers lack; count for
/// keep_last, which waits once, after the last, and never holds up its writes for a reader, as
/// ROS 2's writers do (a reader that falls behind loses what the history lets go); 0 for
/// best_effort (nothing is acknowledged).
uint32_t acknowledged_every(const Qos & qos, uint32_t every, uint32_t count);

/// Where a QoS that did not adapt came from: "the road's own" when no QoS option was given, else
/// "as given: --qos-profile sensor_data --qos-depth 3" with every QoS option given.
std::string given_text(const QosRequest & request);

/// Chooses a reader's QoS: when the request leaves reliability or durability open, waits with
/// find_writers(offers, error) for the writers on the topic and adapts to what they offer;
/// otherwise takes the requested QoS. reason: where the choice came from (adapt, given_text).
/**
 * \return false with the reason of find_writers in error when no writer was found.
 */
template<typename FindWriters>
bool choose_reader_qos(
  const QosRequest & request, FindWriters find_writers, Qos & qos, std::string & reason,
  std::string & error)
{
  if (!adapts(request)) {
    qos = requested_qos(request);
    reason = given_text(request);
    return true;
  }
  std::vector<Offered> offers;
  if (!find_writers(offers, error)) {
    return false;
  }
  qos = adapt(request, offers, reason);
  return true;
}

/// The summary's word on messages that did not arrive under a QoS that allowed it, e.g.
/// "; 129 did not arrive, which best_effort allows"; empty when none is missing.
std::string missing_text(const Qos & qos, uint32_t received, uint32_t count);

struct Options;

/// True when a stop ends the run well: SIGINT or SIGTERM in a run until stopped.
bool ended_well(const Options & options);

/// The verdict on a subscriber's reception once it has ended, received of options.count on the
/// topic (left: the publisher went): true when it ended well, every message that the QoS promised
/// having come, or a stop that ends the run well; false after any other stop (fail_run reports
/// it), or with undelivered_text in error when fewer came than the QoS promised.
bool reception_ended_well(
  const Options & options, const Qos & qos, uint32_t received, const std::string & topic,
  bool left, std::string & error);

/// The subscriber's failure when fewer messages came than its QoS promised, e.g. "received 9 of 10
/// Flip messages on rt/flip, then the publisher left (reliable, ... promised every one)"; left
/// says whether the publisher went, otherwise none came for timeout seconds.
std::string undelivered_text(
  const Qos & qos, uint32_t received, uint32_t count, const std::string & topic, bool left,
  double timeout);

/// What a publisher's report says of its writes of this QoS: "every matched reader acknowledged
/// all N (...)" for keep_all, that keep_last did not wait for its readers, that best_effort
/// acknowledges nothing, or for a run until stopped what stopped it.
std::string written_text(const Qos & qos, uint32_t count, bool until_stopped);

/// The summary's count line: "received 9 of 10 Flip messages; 1 did not arrive, which
/// best_effort allows", or for a run until stopped "received 9 Flip messages until stopped by
/// SIGINT".
std::string received_text(
  const Qos & qos, uint32_t received, uint32_t count, bool until_stopped);

/// "reliable, transient_local, keep_all", or "best_effort, volatile, keep_last 5".
std::string qos_text(const Qos & qos);

/// The option value naming each policy value ("reliable", "volatile", "keep_last", ...).
const char * name(Reliability reliability);
const char * name(Durability durability);
const char * name(History history);

/// Waits three seconds before a program that found a peer incompatible ends, so that the peer,
/// whose discovery of this endpoint may still be on its way, sees the incompatibility too.
void linger_after_incompatibility();

/// The line for an incompatibility that a middleware reported by the DDS id of the last policy
/// that did not match (the same ids in both middlewares), naming the policy and this endpoint's
/// value of it where it is one of those above: "a publisher on rt/flip offers a QoS incompatible
/// with this reader's: reliability (this reader requests reliable)".
/**
 * \param peer what the other end is called ("publisher", "subscriber").
 */
std::string incompatible_text(
  const char * peer, const std::string & topic, uint32_t policy_id, const Qos & own,
  bool writer);

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__SHARED__QOS_HPP_
