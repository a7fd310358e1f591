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

// The ratio lines that every benchmark program of the project ends with.
#ifndef QUIBO_INTERFACE_GENERATOR__BENCH__RATIO_REPORT_HPP_
#define QUIBO_INTERFACE_GENERATOR__BENCH__RATIO_REPORT_HPP_

#include <string>
#include <vector>

namespace quibo_bench
{

/// Returns the median of the values (the mean of the middle two for an even count), 0 for none.
double median(std::vector<double> values);

/// Prints "ratio LABEL: R (subject S UNIT, baseline B UNIT, median of N rounds)": R is the
/// median over the rounds of subject[i] / baseline[i], S and B the medians of each side. Round i
/// timed the two sides next to each other, so that a load which comes and goes on the machine
/// moves both alike. Prints "ratio LABEL: no baseline" when the two have no round in common.
void print_ratio(
  const std::string & label, const std::vector<double> & subject,
  const std::vector<double> & baseline, const char * unit);

}  // namespace quibo_bench

#endif  // QUIBO_INTERFACE_GENERATOR__BENCH__RATIO_REPORT_HPP_
