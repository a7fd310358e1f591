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

// The pairs that the benchmark executable times.
#include "ratio.hpp"

#include <string>
#include <utility>
#include <vector>

namespace quibo_bench
{

std::vector<Pair> & pairs()
{
  static std::vector<Pair> all;
  return all;
}

bool add_pair(const std::string & label, Body subject, Body baseline)
{
  pairs().push_back({label, std::move(subject), std::move(baseline)});
  return true;
}

}  // namespace quibo_bench
