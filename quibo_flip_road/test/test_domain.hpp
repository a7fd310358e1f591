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

// The DDS domain of one test run, kept apart from the runs of other architectures.
#ifndef TEST_DOMAIN_HPP_
#define TEST_DOMAIN_HPP_

#include <cstdint>

namespace quibo_demo
{

/// Returns a domain for a test or benchmark run from a number of its own (a process id plus a
/// serial). The processes of a domain share Fast DDS's shared-memory ports, whose layout differs
/// between architectures, and a port that a killed program left in /dev/shm aborts a program of
/// another architecture that opens it. So each architecture has domains of its own: x86-64 10 to
/// 79, 64-bit Arm (under qemu on a build machine) 80 to 109, 32-bit targets 110 to 209.
constexpr uint32_t test_domain(uint32_t salt)
{
#if defined(__aarch64__)
  return 80 + salt % 30;
#else
  return sizeof(void *) == 4 ? 110 + salt % 100 : 10 + salt % 70;
#endif
}

}  // namespace quibo_demo

#endif  // TEST_DOMAIN_HPP_
