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

// The payload tally of the demo's subscribers.
#include "payload_tally.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace quibo_demo
{

namespace
{

// Distinct payload forms listed one by one; any further ones are only counted.
constexpr size_t kMaxForms = 4;

// Octets of the encapsulation header that every DDS payload starts with.
constexpr size_t kEncapsulationSize = 4;

// Returns the name of an encapsulation identifier (RTPS and XTypes), or its number.
std::string encapsulation_name(unsigned id)
{
  static const char * const names[] = {"CDR_BE", "CDR_LE", "PL_CDR_BE", "PL_CDR_LE", "?", "?",
    "CDR2_BE", "CDR2_LE", "D_CDR2_BE", "D_CDR2_LE", "PL_CDR2_BE", "PL_CDR2_LE"};
  if (id < sizeof(names) / sizeof(names[0]) && names[id][0] != '?') {
    return names[id];
  }
  char text[16];
  std::snprintf(text, sizeof(text), "0x%04x", id);
  return text;
}

}  // namespace

void PayloadTally::add(const uint8_t * octets, size_t size)
{
  std::vector<uint8_t> form(octets, octets + size);
  std::lock_guard<std::mutex> lock(mutex_);
  ++count_;
  for (auto & known : forms_) {
    if (known.first == form) {
      ++known.second;
      return;
    }
  }
  if (forms_.size() < kMaxForms) {
    forms_.emplace_back(std::move(form), 1);
  } else {
    ++others_;
  }
}

uint32_t PayloadTally::count() const
{
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

std::vector<std::string> PayloadTally::lines(uint32_t received) const
{
  std::lock_guard<std::mutex> lock(mutex_);
  auto forms = forms_;
  std::stable_sort(
    forms.begin(), forms.end(),
    [](const auto & a, const auto & b) {return a.second > b.second;});
  std::vector<std::string> lines;
  const std::string of = " of " + std::to_string(received);
  for (const auto & [octets, count] : forms) {
    lines.push_back(
      "payload: " + std::to_string(count) + of + " arrived as " +
      std::to_string(octets.size()) + " octets: " + hex(octets.data(), octets.size()) + " (" +
      encapsulation_text(octets.data(), octets.size()) + ")");
  }
  if (others_ > 0) {
    lines.push_back("payload: " + std::to_string(others_) + of + " arrived in further forms");
  }
  if (lines.empty()) {
    lines.push_back("payload: none arrived");
  }
  return lines;
}

void echo_flip()
{
  std::fputs("{}\n---\n", stdout);
  std::fflush(stdout);
}

std::string hex(const uint8_t * octets, size_t size)
{
  std::string text;
  char pair[4];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(pair, sizeof(pair), "%s%02x", i == 0 ? "" : " ", octets[i]);
    text += pair;
  }
  return text;
}

std::string encapsulation_text(const uint8_t * octets, size_t size)
{
  if (size < kEncapsulationSize) {
    return "shorter than an encapsulation";
  }
  const unsigned padding = octets[3] & 3u;
  const std::string options = "options " + hex(octets + 2, 2);
  const std::string kind = encapsulation_name(static_cast<unsigned>(octets[0] << 8 | octets[1]));
  if (padding == 0) {
    return kind + ", " + options + ": no padding marked";
  }
  return kind + ", " + options + ": the last " + std::to_string(padding) + " octet" +
         (padding == 1 ? " is" : "s are") + " padding";
}

void print_arrivals(
  const PayloadTally & payloads, uint32_t received, double span_ms, bool in_place)
{
  if (!in_place || payloads.count() != 0) {
    for (const std::string & line : payloads.lines(received)) {
      std::printf("  %s\n", line.c_str());
    }
  }
  if (received > 1 && span_ms > 0.0) {
    std::printf(
      "  rate: %.0f messages/s (%u messages in %.3f ms, first to last)\n",
      (received - 1) * 1000.0 / span_ms, received, span_ms);
  } else {
    std::printf("  rate: not measured (all %u arrived at once)\n", received);
  }
}

}  // namespace quibo_demo
