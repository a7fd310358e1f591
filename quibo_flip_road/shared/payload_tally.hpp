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

// A tally of the serialized payloads that a subscriber received, by their octets as they arrived.
#ifndef QUIBO_FLIP_ROAD__SHARED__PAYLOAD_TALLY_HPP_
#define QUIBO_FLIP_ROAD__SHARED__PAYLOAD_TALLY_HPP_

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace quibo_demo
{

/// Counts payloads by their exact octets (encapsulation, data and any padding), so that the
/// summary states what every message looked like on arrival, not what the first one did.
/// add may be called from any thread.
class PayloadTally
{
public:
  /// Counts one payload of size octets.
  void add(const uint8_t * octets, size_t size);

  /// Returns one summary line per distinct payload, most frequent first, each beginning
  /// "payload: ", e.g. "payload: 25 of 25 arrived as 8 octets: 00 01 00 03 00 00 00 00
  /// (CDR_LE, options 00 03: the last 3 octets are padding)"; received is the number of
  /// messages taken, the "of" figure. Forms beyond the first few are summed in a last line.
  std::vector<std::string> lines(uint32_t received) const;

  /// The number of payloads counted.
  uint32_t count() const;

private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::vector<uint8_t>, uint32_t>> forms_;  // octets, count
  uint32_t others_ = 0;  // payloads of forms beyond the kept ones
  uint32_t count_ = 0;
};

/// Prints, indented, the tally's payload lines (none when it has counted none and the messages
/// were not deserialized, but read in place) and the rate of the received messages, whose first
/// and last arrived span_ms apart: "rate: R messages/s (N messages in T ms, first to last)", or
/// "rate: not measured (all N arrived at once)".
void print_arrivals(
  const PayloadTally & payloads, uint32_t received, double span_ms, bool in_place = false);

/// Prints one message as an echo does, like ros2 topic echo: its fields as YAML, then "---", at
/// once. Flip has no fields, so its YAML is the empty mapping "{}".
void echo_flip();

/// Returns the octets as hexadecimal pairs separated by spaces.
std::string hex(const uint8_t * octets, size_t size);

/// Describes the 4-octet encapsulation at the start of a payload: its kind ("CDR_LE", ...) and
/// its options, whose two lowest bits count the padding octets at the end of the payload.
std::string encapsulation_text(const uint8_t * octets, size_t size);

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__SHARED__PAYLOAD_TALLY_HPP_
