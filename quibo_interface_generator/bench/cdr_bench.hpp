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
// the callbacks of a flavour's handle, and their baselines: one octet written and read with the
// stream's own operators, and through hand-written callbacks of the same signature.
#ifndef QUIBO_INTERFACE_GENERATOR__BENCH__CDR_BENCH_HPP_
#define QUIBO_INTERFACE_GENERATOR__BENCH__CDR_BENCH_HPP_

#include <benchmark/benchmark.h>
#include <fastcdr/Cdr.h>
#include <fastcdr/FastBuffer.h>

#include <cstdint>
#include <string>

#include "ratio.hpp"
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

// Octets written or read between two rewinds of the stream. The rewind is bookkeeping, not part
// of what is measured; once per batch it adds well under 1% to either side.
constexpr benchmark::IterationCount kBatch = 1024;

// Makes the stream's state live in memory between two octets, as it does between two messages
// that a middleware writes: without this, the compiler could keep the inlined part of the
// operator in registers across the whole batch, which no real write of one message can do. It
// costs no instruction of its own.
inline void one_message_done(Cdr & cdr)
{
  benchmark::DoNotOptimize(&cdr);
  benchmark::ClobberMemory();
}

// Writes one octet with the stream's operator, rewinding the stream once per batch.
inline void baseline_serialize(benchmark::State & state)
{
  char octets[kBatch];
  FastBuffer buffer(octets, sizeof(octets));
  Cdr cdr(buffer);
  uint8_t octet = 42;
  benchmark::DoNotOptimize(octet);
  while (state.KeepRunningBatch(kBatch)) {
    cdr.reset();
    for (benchmark::IterationCount i = 0; i < kBatch; ++i) {
      cdr << octet;
      one_message_done(cdr);
    }
  }
  benchmark::DoNotOptimize(octets);
}

// Reads one octet with the stream's operator, rewinding the stream once per batch.
inline void baseline_deserialize(benchmark::State & state)
{
  char octets[kBatch] = {42};
  FastBuffer buffer(octets, sizeof(octets));
  Cdr cdr(buffer);
  uint8_t octet = 0;
  while (state.KeepRunningBatch(kBatch)) {
    cdr.reset();
    for (benchmark::IterationCount i = 0; i < kBatch; ++i) {
      cdr >> octet;
      benchmark::DoNotOptimize(octet);
      one_message_done(cdr);
    }
  }
}

using Serialize = decltype(message_type_support_callbacks_t::cdr_serialize);
using Deserialize = decltype(message_type_support_callbacks_t::cdr_deserialize);

// The least that any serialize callback of a record can do: write the message's octet.
template<class Message>
bool handwritten_serialize(const void * untyped_message, Cdr & cdr)
{
  cdr << static_cast<const Message *>(untyped_message)->structure_needs_at_least_one_member;
  return true;
}

// The least that any deserialize callback of a record can do: read the message's octet.
template<class Message>
bool handwritten_deserialize(Cdr & cdr, void * untyped_message)
{
  cdr >> static_cast<Message *>(untyped_message)->structure_needs_at_least_one_member;
  return true;
}

// Returns the function as a pointer that the compiler knows nothing of, so that a call through it
// is an indirect call, as a middleware's call through a callback record is.
template<class Function>
Function opaque(Function function)
{
  benchmark::DoNotOptimize(function);
  return function;
}

// Writes a Flip through a serialize callback, on the same kind of stream.
template<class Message>
void serialize_through(benchmark::State & state, Serialize serialize)
{
  char octets[kBatch];
  FastBuffer buffer(octets, sizeof(octets));
  Cdr cdr(buffer);
  Message message;
  message.structure_needs_at_least_one_member = 42;
  while (state.KeepRunningBatch(kBatch)) {
    cdr.reset();
    for (benchmark::IterationCount i = 0; i < kBatch; ++i) {
      benchmark::DoNotOptimize(serialize(&message, cdr));
      one_message_done(cdr);
    }
  }
  benchmark::DoNotOptimize(octets);
}

// Reads a Flip through a deserialize callback, on the same kind of stream.
template<class Message>
void deserialize_through(benchmark::State & state, Deserialize deserialize)
{
  char octets[kBatch] = {42};
  FastBuffer buffer(octets, sizeof(octets));
  Cdr cdr(buffer);
  Message message;
  while (state.KeepRunningBatch(kBatch)) {
    cdr.reset();
    for (benchmark::IterationCount i = 0; i < kBatch; ++i) {
      benchmark::DoNotOptimize(deserialize(cdr, &message));
      benchmark::DoNotOptimize(message.structure_needs_at_least_one_member);
      one_message_done(cdr);
    }
  }
}

// Adds a flavour's subjects, the callbacks of its handle, twice: beside the stream's own
// operators, labelled "<prefix>/serialize" and "<prefix>/deserialize", and beside the hand-written
// callbacks, labelled "<prefix>/serialize_vs_handwritten" and
// "<prefix>/deserialize_vs_handwritten"; returns true, for a static initializer.
template<class Message>
bool add_flavour(const std::string & prefix, Getter getter)
{
  const auto serialize = [getter](benchmark::State & state) {
      serialize_through<Message>(state, callbacks_of(getter).cdr_serialize);
    };
  const auto deserialize = [getter](benchmark::State & state) {
      deserialize_through<Message>(state, callbacks_of(getter).cdr_deserialize);
    };
  quibo_bench::add_pair(prefix + "/serialize", serialize, baseline_serialize);
  quibo_bench::add_pair(prefix + "/deserialize", deserialize, baseline_deserialize);
  quibo_bench::add_pair(
    prefix + "/serialize_vs_handwritten", serialize, [](benchmark::State & state) {
      serialize_through<Message>(state, opaque(&handwritten_serialize<Message>));
    });
  quibo_bench::add_pair(
    prefix + "/deserialize_vs_handwritten", deserialize, [](benchmark::State & state) {
      deserialize_through<Message>(state, opaque(&handwritten_deserialize<Message>));
    });
  return true;
}

}  // namespace quibo_cdr_bench

#endif  // QUIBO_INTERFACE_GENERATOR__BENCH__CDR_BENCH_HPP_
