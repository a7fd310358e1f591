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

// What discovery found on a topic, as the programs tell it: endpoints of another type, which
// never match, and what a run that found no peer was looking for.
#ifndef QUIBO_FLIP_ROAD__SHARED__DISCOVERY_HPP_
#define QUIBO_FLIP_ROAD__SHARED__DISCOVERY_HPP_

#include <string>
#include <vector>

#include "options.hpp"

namespace quibo_demo
{

/// "1 writer of another type on rt/flip, ignored: std_msgs::msg::dds_::String_", with each type
/// once; empty when types is empty.
/**
 * \param kind "writer" or "reader".
 * \param types the type name of each endpoint of another type on the topic.
 */
std::string foreign_text(
  const char * kind, const std::string & topic, const std::vector<std::string> & types);

/// What a run looked in, for a line that says none came: "domain 7 from ROS_DOMAIN_ID, over shm,
/// where a publisher over udp is not seen".
/**
 * \param peer what the other end is called ("publisher", "subscriber").
 * \param cyclone the program runs Cyclone DDS, over udp only.
 */
std::string searched_text(const Options & options, const char * peer, bool cyclone);

/// "no publisher appeared on rt/flip within 10 s (domain 0, the default, over shm, where a
/// publisher over udp is not seen); 1 writer of another type on rt/flip, ignored: ...".
/**
 * \param foreign the type names of the peer's kind of endpoint of another type on the topic.
 */
std::string no_peer_text(
  const char * peer, const std::string & topic, const Options & options, bool cyclone,
  const std::vector<std::string> & foreign);

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__SHARED__DISCOVERY_HPP_
