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

// The lines on what discovery found.
#include "discovery.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace quibo_demo
{

std::string foreign_text(
  const char * kind, const std::string & topic, const std::vector<std::string> & types)
{
  if (types.empty()) {
    return "";
  }
  std::vector<std::string> distinct = types;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::string names;
  for (const std::string & type : distinct) {
    names += (names.empty() ? "" : ", ") + type;
  }
  return std::to_string(types.size()) + " " + kind + (types.size() == 1 ? "" : "s") +
         " of another type on " + topic + ", ignored: " + names;
}

std::string searched_text(const Options & options, const char * peer, bool cyclone)
{
  const std::string domain = "domain " + std::to_string(options.domain) +
    (options.domain_from == std::string("the default") ? ", the default" :
    std::string(" from ") + options.domain_from);
  const std::string other = options.transport == Transport::shm ? "udp" : "shm";
  return domain + ", over " + transport_name(options.transport) +
         (cyclone ? " (Cyclone DDS)" : "") + ", where a " + peer + " over " + other +
         " is not seen";
}

std::string no_peer_text(
  const char * peer, const std::string & topic, const Options & options, bool cyclone,
  const std::vector<std::string> & foreign)
{
  const std::string others = foreign_text(
    std::string(peer) == "publisher" ? "writer" : "reader", topic, foreign);
  return std::string("no ") + peer + " appeared on " + topic + " within " +
         seconds_text(options.peer_timeout) + " (" + searched_text(options, peer, cyclone) + ")" +
         (others.empty() ? "" : "; " + others);
}

}  // namespace quibo_demo
