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

// A default rcutils allocator for tests that logs every fetch and call and can fail a chosen call.
#ifndef RECORDING_ALLOCATOR_HPP_
#define RECORDING_ALLOCATOR_HPP_

#include <cstddef>
#include <string>
#include <vector>

// The test executable defines rcutils_get_default_allocator itself, so the library under test
// fetches this allocator. Each fetch hands out a record with its own state, and each call is logged
// with the number of the fetch whose state it carried:
//   "fetch#0", "allocate(24)#0 -> block0", "zero_allocate(3, 1)#1 -> null",
//   "reallocate(block0, 5)#2 -> block1", "deallocate(null)#3".
// Blocks are named in the order the allocator hands them out since the last reset(); blocks live
// at a reset() are all named "old", and a pointer the allocator did not hand out is "foreign".
// New bytes from allocate and reallocate hold 0xA5, those from zero_allocate hold 0. A request of
// more than 1 GiB fails, as on a machine without that memory, alike in every build. Fetches and
// calls are counted from the last reset().
namespace recording_allocator
{

// Forgets the log, the fetch count and any planned failure. Blocks still live stay live.
void reset();

// The log since the last reset().
std::vector<std::string> log();

// Makes the allocator call with this index (0 = the first call after the last reset(), fetches
// not counted) fail by returning null.
void fail_call(std::size_t index);

// Number of blocks handed out and not yet given back, whenever handed out.
std::size_t live_blocks();

// True when the pointer is a block handed out and not yet given back.
bool is_live(const void * pointer);

}  // namespace recording_allocator

#endif  // RECORDING_ALLOCATOR_HPP_
