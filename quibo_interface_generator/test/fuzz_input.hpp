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

// What every fuzzer here shares: reading its input front to back, and stopping on a broken rule.
#ifndef FUZZ_INPUT_HPP_
#define FUZZ_INPUT_HPP_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quibo_fuzz
{

/// Reads a fuzzer's input from the front, so that a seed file reads in the order it is written.
/// Past the end every read gives zeros or nothing: any input is a complete one.
class Input
{
public:
  Input(const uint8_t * data, size_t size)
  : data_(data), size_(size) {}

  /// Whether everything has been read.
  bool empty() const {return offset_ == size_;}

  /// The next octet, or 0 past the end.
  uint8_t octet()
  {
    return empty() ? 0 : data_[offset_++];
  }

  /// The next eight octets as a little-endian number; missing octets count as 0.
  uint64_t number()
  {
    uint64_t value = 0;
    for (unsigned shift = 0; shift < 64; shift += 8) {
      value |= static_cast<uint64_t>(octet()) << shift;
    }
    return value;
  }

  /// A length octet, then that many octets (fewer at the end of the input).
  std::string octets()
  {
    const size_t wanted = octet();
    const size_t length = wanted < size_ - offset_ ? wanted : size_ - offset_;
    std::string text(reinterpret_cast<const char *>(data_ + offset_), length);
    offset_ += length;
    return text;
  }

private:
  const uint8_t * data_;
  size_t size_;
  size_t offset_ = 0;
};

/// Stops the process with the rule that an input broke; libFuzzer keeps that input as a finding.
inline void require(bool holds, const char * rule)
{
  if (!holds) {
    std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
    std::abort();
  }
}

}  // namespace quibo_fuzz

#endif  // FUZZ_INPUT_HPP_
