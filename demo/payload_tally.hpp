// A tally of the serialized payloads that a subscriber received, by their octets as they arrived.
#ifndef QUIBO_DEMO__PAYLOAD_TALLY_HPP_
#define QUIBO_DEMO__PAYLOAD_TALLY_HPP_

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

private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::vector<uint8_t>, uint32_t>> forms_;  // octets, count
  uint32_t others_ = 0;  // payloads of forms beyond the kept ones
};

/// Returns the octets as hexadecimal pairs separated by spaces.
std::string hex(const uint8_t * octets, size_t size);

/// Describes the 4-octet encapsulation at the start of a payload: its kind ("CDR_LE", ...) and
/// its options, whose two lowest bits count the padding octets at the end of the payload.
std::string encapsulation_text(const uint8_t * octets, size_t size);

}  // namespace quibo_demo

#endif  // QUIBO_DEMO__PAYLOAD_TALLY_HPP_
