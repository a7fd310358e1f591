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

// The check of each writer's sample numbering.
#include "sample_order.hpp"

#include <string>

namespace quibo_demo
{

void SampleOrder::add(const std::string & writer, uint64_t sequence)
{
  uint64_t & highest = highest_[writer];
  if (sequence <= highest) {
    ++duplicates_;
    return;
  }
  gaps_ += sequence - highest - 1;
  in_order_ += sequence == highest + 1 ? 1 : 0;
  highest = sequence;
}

std::string SampleOrder::text() const
{
  return "order: " + std::to_string(in_order_) + " in the writer's order, " +
         std::to_string(duplicates_) + (duplicates_ == 1 ? " duplicate, " : " duplicates, ") +
         std::to_string(gaps_) + (gaps_ == 1 ? " gap" : " gaps");
}

}  // namespace quibo_demo
