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

// The recording default allocator: takes the place of rcutils_get_default_allocator in a test.
#include "recording_allocator.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "rcutils/allocator.h"

namespace recording_allocator
{
namespace
{

// Fill of the bytes that allocate and reallocate hand out uninitialised.
constexpr unsigned char kPoison = 0xA5;
// States are fake addresses, never dereferenced: kStateBase + the number of the fetch.
constexpr std::uintptr_t kStateBase = 0x10000;
// Larger requests fail without reaching the C library: the sanitizers' allocators would stop the
// process on them instead of returning null, and a machine with that much memory would succeed.
constexpr std::size_t kMaxBytes = std::size_t{1} << 30;

struct Block
{
  std::string name;
  std::size_t size;
};

struct Recorder
{
  std::vector<std::string> log;
  std::size_t fetches = 0;
  std::size_t calls = 0;
  std::size_t blocks = 0;
  std::optional<std::size_t> failing_call;
  std::map<const void *, Block> live;
};

Recorder & recorder()
{
  static Recorder instance;
  return instance;
}

// "#N" for the state of fetch N, "#?" for a state that no fetch handed out.
std::string state_name(void * state)
{
  const auto value = reinterpret_cast<std::uintptr_t>(state);
  if (value < kStateBase || value - kStateBase >= recorder().fetches) {
    return "#?";
  }
  return "#" + std::to_string(value - kStateBase);
}

std::string pointer_name(const void * pointer)
{
  if (!pointer) {
    return "null";
  }
  const auto block = recorder().live.find(pointer);
  return block == recorder().live.end() ? "foreign" : block->second.name;
}

// Counts a call and tells whether it is the one planned to fail.
bool next_call_fails()
{
  Recorder & r = recorder();
  return r.failing_call && *r.failing_call == r.calls++;
}

// Tells whether count elements of size bytes are more than the allocator hands out.
bool too_large(std::size_t count, std::size_t size)
{
  std::size_t bytes = 0;
  return __builtin_mul_overflow(count, size, &bytes) || bytes > kMaxBytes;
}

// Adopts a block that the C library handed out (or null) and logs the call with its result.
void * record(std::string call, void * state, void * block, std::size_t size)
{
  Recorder & r = recorder();
  if (block) {
    r.live[block] = Block{"block" + std::to_string(r.blocks++), size};
  }
  r.log.push_back(call + state_name(state) + " -> " + pointer_name(block));
  return block;
}

void * do_allocate(std::size_t size, void * state)
{
  const std::string call = "allocate(" + std::to_string(size) + ")";
  void * block = next_call_fails() || too_large(1, size) ? nullptr : std::malloc(size);
  if (block) {
    std::memset(block, kPoison, size);
  }
  return record(call, state, block, size);
}

void * do_zero_allocate(std::size_t count, std::size_t size, void * state)
{
  const std::string call =
    "zero_allocate(" + std::to_string(count) + ", " + std::to_string(size) + ")";
  void * block = next_call_fails() || too_large(count, size) ? nullptr : std::calloc(count, size);
  return record(call, state, block, count * size);
}

void * do_reallocate(void * pointer, std::size_t size, void * state)
{
  Recorder & r = recorder();
  const std::string call =
    "reallocate(" + pointer_name(pointer) + ", " + std::to_string(size) + ")";
  const auto old = r.live.find(pointer);
  if (next_call_fails() || too_large(1, size) || (pointer && old == r.live.end())) {
    return record(call, state, nullptr, 0);
  }
  const std::size_t old_size = pointer ? old->second.size : 0;
  void * block = std::realloc(pointer, size);
  if (!block) {
    return record(call, state, nullptr, 0);
  }
  if (pointer) {
    r.live.erase(old);
  }
  if (size > old_size) {
    std::memset(static_cast<unsigned char *>(block) + old_size, kPoison, size - old_size);
  }
  return record(call, state, block, size);
}

void do_deallocate(void * pointer, void * state)
{
  Recorder & r = recorder();
  ++r.calls;
  r.log.push_back("deallocate(" + pointer_name(pointer) + ")" + state_name(state));
  const auto block = r.live.find(pointer);
  if (block != r.live.end()) {
    r.live.erase(block);
    std::free(pointer);
  }
}

}  // namespace

void reset()
{
  Recorder & r = recorder();
  r.log.clear();
  r.fetches = 0;
  r.calls = 0;
  r.blocks = 0;
  r.failing_call.reset();
  for (auto & [pointer, block] : r.live) {
    block.name = "old";
  }
}

std::vector<std::string> log()
{
  return recorder().log;
}

void fail_call(std::size_t index)
{
  recorder().failing_call = index;
}

std::size_t live_blocks()
{
  return recorder().live.size();
}

bool is_live(const void * pointer)
{
  return recorder().live.count(pointer) != 0;
}

}  // namespace recording_allocator

// Hands out the recording allocator, with a state of its own for each fetch.
extern "C" rcutils_allocator_t rcutils_get_default_allocator(void)
{
  recording_allocator::Recorder & r = recording_allocator::recorder();
  r.log.push_back("fetch#" + std::to_string(r.fetches));
  rcutils_allocator_t allocator;
  allocator.allocate = recording_allocator::do_allocate;
  allocator.deallocate = recording_allocator::do_deallocate;
  allocator.reallocate = recording_allocator::do_reallocate;
  allocator.zero_allocate = recording_allocator::do_zero_allocate;
  allocator.state = reinterpret_cast<void *>(recording_allocator::kStateBase + r.fetches++);
  return allocator;
}
