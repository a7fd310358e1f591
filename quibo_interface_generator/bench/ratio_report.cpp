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

// The ratio lines of the benchmark programs.
#include "ratio_report.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace quibo_bench
{

double median(std::vector<double> values)
{
  if (values.empty()) {
    return 0.0;
  }
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void print_ratio(
  const std::string & label, const std::vector<double> & subject,
  const std::vector<double> & baseline, const char * unit)
{
  std::vector<double> ratios;
  for (size_t round = 0; round < std::min(subject.size(), baseline.size()); ++round) {
    if (baseline[round] > 0.0) {
      ratios.push_back(subject[round] / baseline[round]);
    }
  }
  if (ratios.empty()) {
    std::printf("ratio %s: no baseline\n", label.c_str());
    return;
  }
  std::printf(
    "ratio %s: %.2f (subject %.2f %s, baseline %.2f %s, median of %zu rounds)\n",
    label.c_str(), median(ratios), median(subject), unit, median(baseline), unit, ratios.size());
}

}  // namespace quibo_bench
