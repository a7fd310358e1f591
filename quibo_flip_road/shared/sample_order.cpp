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
  const auto [entry, first] = highest_.emplace(writer, 0);
  uint64_t & highest = entry->second;
  if (first) {
    before_first_ += sequence > 0 ? sequence - 1 : 0;
    first_ = first_ == 0 ? sequence : first_;
  } else if (sequence <= highest) {
    ++duplicates_;
    return;
  } else if (sequence > highest + 1) {
    ++gaps_;
    missing_ += sequence - highest - 1;
  }
  ++in_order_;
  highest = sequence;
}

std::string SampleOrder::text() const
{
  std::string text = "order: " + std::to_string(in_order_) + " in the writer's order, " +
    std::to_string(duplicates_) + (duplicates_ == 1 ? " duplicate, " : " duplicates, ") +
    std::to_string(gaps_) + (gaps_ == 1 ? " gap" : " gaps");
  if (gaps_ != 0) {
    text += " missing " + std::to_string(missing_) + (missing_ == 1 ? " sample" : " samples");
  }
  if (before_first_ != 0) {
    text += highest_.size() == 1 ?
      "; the first arrived as number " + std::to_string(first_) + ", after " +
      std::to_string(before_first_) + " written before" :
      "; " + std::to_string(before_first_) + " written before the first of their writer arrived";
  }
  return text;
}

uint64_t SampleOrder::before_first() const
{
  return before_first_;
}

}  // namespace quibo_demo
