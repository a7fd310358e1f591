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

// QoS profiles and options as the ROS 2 command line names them, and the adaptive choice.
#include "qos.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "options.hpp"
#include "stop.hpp"

namespace quibo_demo
{

namespace
{

// A profile of ROS 2 (rmw's qos_profiles.h) by its command-line name; depth 0 with system_default
// history is the middleware's default depth.
struct Profile
{
  const char * name;
  Qos qos;
};

constexpr Profile kProfiles[] = {
  {"default", {Reliability::reliable, Durability::volatile_, History::keep_last, 10}},
  {"sensor_data", {Reliability::best_effort, Durability::volatile_, History::keep_last, 5}},
  {"services_default", {Reliability::reliable, Durability::volatile_, History::keep_last, 10}},
  {"parameters", {Reliability::reliable, Durability::volatile_, History::keep_last, 1000}},
  {"system_default",
    {Reliability::system_default, Durability::system_default, History::system_default, 0}},
};

const Profile * find_profile(const std::string & profile)
{
  for (const Profile & known : kProfiles) {
    if (profile == known.name) {
      return &known;
    }
  }
  return nullptr;
}

// Finds value among the names of the enumeration's values; false when it is none.
template<typename Policy, size_t N>
bool parse_name(const std::string & value, const Policy (& values)[N], std::optional<Policy> & out)
{
  for (Policy candidate : values) {
    if (value == name(candidate)) {
      out = candidate;
      return true;
    }
  }
  return false;
}

// "a, b, c" of the names of the values.
template<typename Policy, size_t N>
std::string names(const Policy (& values)[N])
{
  std::string text;
  for (Policy candidate : values) {
    text += (text.empty() ? "" : ", ") + std::string(name(candidate));
  }
  return text;
}

constexpr Reliability kReliabilities[] = {
  Reliability::reliable, Reliability::best_effort, Reliability::system_default};
constexpr Durability kDurabilities[] = {
  Durability::transient_local, Durability::volatile_, Durability::system_default};
constexpr History kHistories[] = {History::keep_last, History::keep_all, History::system_default};

// What the offers give of one policy: "reliable" from a single writer, else "all 2 offer
// reliable" or "1 of 2 offers best_effort only"; chosen becomes the most that all give.
template<typename Policy, typename Take>
std::string offered_text(
  const std::vector<Offered> & offers, Policy best, Take take, Policy & chosen)
{
  const auto weaker = std::find_if(
    offers.begin(), offers.end(), [&](const Offered & offer) {return take(offer) != best;});
  chosen = weaker == offers.end() ? best : take(*weaker);
  if (offers.size() == 1) {
    return name(chosen);
  }
  const std::string all = std::to_string(offers.size());
  if (weaker == offers.end()) {
    return "all " + all + " offer " + name(best);
  }
  const auto short_of = std::count_if(
    offers.begin(), offers.end(), [&](const Offered & offer) {return take(offer) != best;});
  return std::to_string(short_of) + " of " + all + (short_of == 1 ? " offers " : " offer ") +
         name(chosen) + " only";
}

}  // namespace

const char * name(Reliability reliability)
{
  switch (reliability) {
    case Reliability::reliable: return "reliable";
    case Reliability::best_effort: return "best_effort";
    case Reliability::system_default: break;
  }
  return "system_default";
}

const char * name(Durability durability)
{
  switch (durability) {
    case Durability::transient_local: return "transient_local";
    case Durability::volatile_: return "volatile";
    case Durability::system_default: break;
  }
  return "system_default";
}

const char * name(History history)
{
  switch (history) {
    case History::keep_last: return "keep_last";
    case History::keep_all: return "keep_all";
    case History::system_default: break;
  }
  return "system_default";
}

Qos requested_qos(const QosRequest & request)
{
  const Profile * profile = find_profile(request.profile);
  Qos qos = profile != nullptr ? profile->qos : Qos{};
  qos.reliability = request.reliability.value_or(qos.reliability);
  qos.durability = request.durability.value_or(qos.durability);
  if (request.depth) {
    qos.depth = *request.depth;
    qos.history = History::keep_last;
  }
  qos.history = request.history.value_or(qos.history);
  return qos;
}

bool adapts(const QosRequest & request)
{
  return request.profile.empty() && (!request.reliability || !request.durability);
}

std::string qos_request_problem(const QosRequest & request)
{
  if (!request.depth || !request.history || *request.history == History::keep_last) {
    return "";
  }
  return "--qos-depth " + std::to_string(*request.depth) + " needs --qos-history keep_last, not " +
         name(*request.history) + ", which keeps no depth of its own";
}

bool is_qos_option(const std::string & option)
{
  return option == "--qos-profile" || option == "--qos-reliability" ||
         option == "--qos-durability" || option == "--qos-history" || option == "--qos-depth";
}

bool parse_qos_option(
  const std::string & option, const char * value, QosRequest & request, std::string & error)
{
  std::string allowed;
  bool good = false;
  if (option == "--qos-profile") {
    good = find_profile(value) != nullptr;
    request.profile = good ? value : "";
    for (const Profile & known : kProfiles) {
      allowed += (allowed.empty() ? "" : ", ") + std::string(known.name);
    }
  } else if (option == "--qos-reliability") {
    good = parse_name(value, kReliabilities, request.reliability);
    allowed = names(kReliabilities);
  } else if (option == "--qos-durability") {
    good = parse_name(value, kDurabilities, request.durability);
    allowed = names(kDurabilities);
  } else if (option == "--qos-history") {
    good = parse_name(value, kHistories, request.history);
    allowed = names(kHistories);
  } else if (option == "--qos-depth") {
    uint32_t depth = 0;
    good = parse_unsigned(value, 1, kMaxDepth, depth);
    if (good) {
      request.depth = depth;
    }
    allowed = "1 to " + std::to_string(kMaxDepth);
  }
  if (!good) {
    error = "bad value of " + option + ": " + value + " (allowed: " + allowed + ")";
  }
  return good;
}

const char kQosProfileHelp[] =
  "  --qos-profile P       QoS profile of ROS 2: default, sensor_data, services_default,\n"
  "                        parameters or system_default (default: the road's own,\n"
  "                        reliable, transient_local, keep_all; a subscriber adapts its\n"
  "                        reliability and durability to the publishers it finds)\n";
const char kQosReliabilityHelp[] =
  "  --qos-reliability R   reliable, best_effort or system_default (overrides the profile)\n";
const char kQosDurabilityHelp[] =
  "  --qos-durability D    transient_local, volatile or system_default\n";
const char kQosHistoryHelp[] =
  "  --qos-history H       keep_last, keep_all or system_default\n";
const char kQosDepthHelp[] =
  "  --qos-depth N         samples kept with keep_last, 1 to 100000; alone, it selects\n"
  "                        keep_last\n";

Qos adapt(const QosRequest & request, const std::vector<Offered> & offers, std::string & reason)
{
  Qos qos = requested_qos(request);
  std::vector<std::string> why;
  if (!request.reliability) {
    why.push_back(
      offered_text(
        offers, Reliability::reliable,
        [](const Offered & offer) {return offer.reliability;}, qos.reliability));
  }
  if (!request.durability) {
    why.push_back(
      offered_text(
        offers, Durability::transient_local,
        [](const Offered & offer) {return offer.durability;}, qos.durability));
  }
  reason = std::string(
    why.size() == 2 ? "reliability and durability" :
    !request.reliability ? "reliability" : "durability") + " adapted to the " +
    (offers.size() == 1 ? "1 publisher found, which offers " :
    std::to_string(offers.size()) + " publishers found: ") + why.front() +
    (why.size() == 2 ? (offers.size() == 1 ? ", " : "; ") + why.back() : "");
  return qos;
}

std::string given_text(const QosRequest & request)
{
  std::string given = request.profile.empty() ? "" : " --qos-profile " + request.profile;
  given += request.reliability ? std::string(" --qos-reliability ") +
    name(*request.reliability) : "";
  given += request.durability ? std::string(" --qos-durability ") + name(*request.durability) : "";
  given += request.history ? std::string(" --qos-history ") + name(*request.history) : "";
  given += request.depth ? " --qos-depth " + std::to_string(*request.depth) : "";
  return given.empty() ? "the road's own" : "as given:" + given;
}

namespace
{

// Why a reader of this QoS may lack messages: what its QoS allows.
std::string allowance(const Qos & qos, uint32_t received)
{
  if (qos.reliability != Reliability::reliable) {
    // Nothing at all: the likeliest cause is a writer that wrote before it knew this reader.
    return std::string(name(qos.reliability)) + " allows" + (received == 0 ?
           " (each message is sent once, and none that the writer wrote before it matched this "
           "reader, or before this reader matched it, reaches it)" : "");
  }
  if (qos.history == History::keep_last && qos.durability != Durability::volatile_) {
    return "keep_last " + std::to_string(qos.depth) + " allows";
  }
  return (qos.history == History::keep_last ?
         "keep_last " + std::to_string(qos.depth) + " and volatile allow" :
         std::string("volatile allows")) +
         " (written before this reader matched, or let go by a keep_last writer)";
}

}  // namespace

std::string missing_text(const Qos & qos, uint32_t received, uint32_t count)
{
  if (received >= count) {
    return "";
  }
  return "; " + std::to_string(count - received) + " did not arrive, which " +
         allowance(qos, received);
}

std::string received_text(
  const Qos & qos, uint32_t received, uint32_t count, bool until_stopped)
{
  if (until_stopped) {
    return "received " + std::to_string(received) + " Flip messages until stopped by " +
           stop_signal_name();
  }
  return "received " + std::to_string(received) + " of " + std::to_string(count) +
         " Flip messages" + missing_text(qos, received, count);
}

bool ended_well(const Options & options)
{
  return options.until_stopped && stopped_to_end();
}

bool reception_ended_well(
  const Options & options, const Qos & qos, uint32_t received, const std::string & topic,
  bool left, std::string & error)
{
  if (stop_requested()) {
    return ended_well(options);
  }
  if (received < options.count && promises_delivery(qos, options.count)) {
    error = undelivered_text(qos, received, options.count, topic, left, options.timeout);
    return false;
  }
  return true;
}

bool promises_delivery(const Qos & qos, uint32_t count)
{
  return qos.reliability == Reliability::reliable &&
         qos.durability == Durability::transient_local &&
         (qos.history == History::keep_all || qos.depth >= count);
}

uint32_t acknowledged_every(const Qos & qos, uint32_t every, uint32_t count)
{
  if (qos.reliability == Reliability::best_effort) {
    return 0;
  }
  return qos.history == History::keep_last ? count : std::min(every, count);
}

std::string written_text(const Qos & qos, uint32_t count, bool until_stopped)
{
  if (until_stopped) {
    return std::string("sent until stopped by ") + stop_signal_name();
  }
  if (qos.reliability == Reliability::best_effort) {
    return "best_effort: nothing is acknowledged, the subscriber reports what reached it";
  }
  if (qos.history == History::keep_last) {
    return "keep_last " + std::to_string(qos.depth) + ": written without waiting for readers, "
           "every matched reader acknowledged what the history held at the end (a reader that "
           "fell behind lost what it let go)";
  }
  return "every matched reader acknowledged all " + std::to_string(count) +
         " (its DDS layer has them; the subscriber reports what reached its application)";
}

std::string undelivered_text(
  const Qos & qos, uint32_t received, uint32_t count, const std::string & topic, bool left,
  double timeout)
{
  return "received " + std::to_string(received) + " of " + std::to_string(count) +
         " Flip messages on " + topic + (left ? ", then the publisher left" :
         ", then none for " + seconds_text(timeout)) + " (" + qos_text(qos) +
         " promised every one)";
}

std::string qos_text(const Qos & qos)
{
  std::string text = std::string(name(qos.reliability)) + ", " + name(qos.durability) + ", " +
    name(qos.history);
  return qos.history == History::keep_last ? text + " " + std::to_string(qos.depth) : text;
}

namespace
{

// The policy of the id, with this endpoint's value of it where the demo names one.
std::string incompatible_policy(uint32_t policy_id, const Qos & own, bool writer)
{
  const char * side = writer ? "this writer offers " : "this reader requests ";
  switch (policy_id) {
    case 2: return std::string("durability (") + side + name(own.durability) + ")";
    case 11: return std::string("reliability (") + side + name(own.reliability) + ")";
    case 3: return "presentation";
    case 4: return "deadline";
    case 5: return "latency budget";
    case 6: return "ownership";
    case 8: return "liveliness";
    case 10: return "partition";
    case 12: return "destination order";
    default: break;
  }
  return "policy " + std::to_string(policy_id);
}

}  // namespace

void linger_after_incompatibility()
{
  // The peer learns of this endpoint from discovery data that a middleware may send again only
  // after a heartbeat round, and later still when a loaded machine starts the peer late: half a
  // second was too short there, three seconds leave room for both.
  std::this_thread::sleep_for(std::chrono::seconds(3));
}

std::string incompatible_text(
  const char * peer, const std::string & topic, uint32_t policy_id, const Qos & own,
  bool writer)
{
  return std::string("a ") + peer + " on " + topic + (writer ? " requests" : " offers") +
         " a QoS incompatible with this " + (writer ? "writer's" : "reader's") + ": " +
         incompatible_policy(policy_id, own, writer);
}

}  // namespace quibo_demo
