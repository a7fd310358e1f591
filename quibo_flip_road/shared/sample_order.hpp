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

// The order in which each writer's samples arrived, from their sequence numbers: Flip carries no
// data of its own, so the writer's numbering is what tells a lost or repeated message.
#ifndef QUIBO_FLIP_ROAD__SHARED__SAMPLE_ORDER_HPP_
#define QUIBO_FLIP_ROAD__SHARED__SAMPLE_ORDER_HPP_

#include <cstdint>
#include <map>
#include <string>

namespace quibo_demo
{

/// Checks that each writer's samples arrive numbered 1, 2, 3, ...: a sample numbered above the
/// highest one seen from that writer is in order, one not above it a duplicate (or came out of
/// order); the numbers that an in-order sample skips form a gap, and those below a writer's first
/// sample were written before it arrived.
class SampleOrder
{
public:
  /// Records the sample numbered sequence (from 1) of the writer, named by any key of its own.
  void add(const std::string & writer, uint64_t sequence);

  /// "order: N in the writer's order, D duplicates, G gaps missing M samples", followed by
  /// "; the first arrived as number F, after F - 1 written before" when the first sample of a
  /// writer was not its number 1 (with several writers, the numbers before their firsts summed).
  std::string text() const;

  /// The samples that writers wrote before their first sample that arrived.
  uint64_t before_first() const;

private:
  std::map<std::string, uint64_t> highest_;
  uint64_t in_order_ = 0;
  uint64_t duplicates_ = 0;
  uint64_t gaps_ = 0;
  uint64_t missing_ = 0;
  uint64_t before_first_ = 0;
  uint64_t first_ = 0;
};

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__SHARED__SAMPLE_ORDER_HPP_
