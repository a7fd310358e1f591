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

// How a benchmark of the benchmark executable names the baseline it is measured against.
#ifndef QUIBO_INTERFACE_GENERATOR__BENCH__RATIO_HPP_
#define QUIBO_INTERFACE_GENERATOR__BENCH__RATIO_HPP_

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "ratio_report.hpp"

namespace quibo_bench
{

/// The body of one benchmark.
using Body = std::function<void (benchmark::State &)>;

/// A subject and the baseline it is measured against.
struct Pair
{
  /// Name of the ratio; may contain slashes.
  std::string label;
  Body subject;
  Body baseline;
};

/// The pairs added so far, in the order of adding.
std::vector<Pair> & pairs();

/// Adds a pair. The executable registers each pair's subject as "subject/LABEL/round:I" and its
/// baseline as "baseline/LABEL/round:I", the two next to each other in every round, the order
/// of the two swapped from one round to the next; returns true, for a static initializer.
bool add_pair(const std::string & label, Body subject, Body baseline);

}  // namespace quibo_bench

#define QUIBO_RATIO_JOIN2(a, b) a ## b
#define QUIBO_RATIO_JOIN(a, b) QUIBO_RATIO_JOIN2(a, b)

/// Adds the pair at static initialization: QUIBO_RATIO("pkg/what", subject, baseline);
#define QUIBO_RATIO(label, subject, baseline) \
  const bool QUIBO_RATIO_JOIN(quibo_ratio_pair_, __LINE__) = \
    quibo_bench::add_pair(label, subject, baseline)

#endif  // QUIBO_INTERFACE_GENERATOR__BENCH__RATIO_HPP_
