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

// The CDR benchmarks that both flavours of a package run alike: a Flip written and read through
// the callbacks of a flavour's handle, and their baselines, one octet written and read with the
// stream's own operators.
#ifndef QUIBO_INTERFACE_GENERATOR__BENCH__CDR_BENCH_HPP_
#define QUIBO_INTERFACE_GENERATOR__BENCH__CDR_BENCH_HPP_

#include <benchmark/benchmark.h>
#include <fastcdr/Cdr.h>
#include <fastcdr/FastBuffer.h>

#include <cstdint>

#include "rosidl_typesupport_fastrtps_cpp/message_type_support.h"

namespace quibo_cdr_bench
{

using eprosima::fastcdr::Cdr;
using eprosima::fastcdr::FastBuffer;

using Getter = const rosidl_message_type_support_t * (*)();

// The callback record of the handle that a getter returns.
inline const message_type_support_callbacks_t & callbacks_of(Getter getter)
{
  return *static_cast<const message_type_support_callbacks_t *>(getter()->data);
}

// Writes one octet with the stream's operator, rewinding the stream each time.
inline void baseline_serialize(benchmark::State & state)
{
  char octets[8];
  FastBuffer buffer(octets, sizeof(octets));
  Cdr cdr(buffer);
  uint8_t octet = 42;
  benchmark::DoNotOptimize(octet);
  for (auto _ : state) {
    cdr.reset();
    cdr << octet;
  }
  benchmark::DoNotOptimize(octets);
}

// Reads one octet with the stream's operator, rewinding the stream each time.
inline void baseline_deserialize(benchmark::State & state)
{
  char octets[8] = {42};
  FastBuffer buffer(octets, sizeof(octets));
  Cdr cdr(buffer);
  uint8_t octet = 0;
  for (auto _ : state) {
    cdr.reset();
    cdr >> octet;
    benchmark::DoNotOptimize(octet);
  }
}

// Writes a Flip through the serialize callback of the handle, on the same kind of stream.
template<class Message>
void subject_serialize(benchmark::State & state, Getter getter)
{
  const auto serialize = callbacks_of(getter).cdr_serialize;
  char octets[8];
  FastBuffer buffer(octets, sizeof(octets));
  Cdr cdr(buffer);
  Message message;
  message.structure_needs_at_least_one_member = 42;
  for (auto _ : state) {
    cdr.reset();
    benchmark::DoNotOptimize(serialize(&message, cdr));
  }
  benchmark::DoNotOptimize(octets);
}

// Reads a Flip through the deserialize callback of the handle, on the same kind of stream.
template<class Message>
void subject_deserialize(benchmark::State & state, Getter getter)
{
  const auto deserialize = callbacks_of(getter).cdr_deserialize;
  char octets[8] = {42};
  FastBuffer buffer(octets, sizeof(octets));
  Cdr cdr(buffer);
  Message message;
  for (auto _ : state) {
    cdr.reset();
    benchmark::DoNotOptimize(deserialize(cdr, &message));
    benchmark::DoNotOptimize(message.structure_needs_at_least_one_member);
  }
}

}  // namespace quibo_cdr_bench

#endif  // QUIBO_INTERFACE_GENERATOR__BENCH__CDR_BENCH_HPP_
