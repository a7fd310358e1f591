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

// The generic introspection walker over the C flavour of one package's Flip: every mode over memory
// holding 0xAB (171), which the C message initialiser leaves as it is.
#include <gtest/gtest.h>

#include <string>

#include "rosidl_runtime_c/message_initialization.h"
#include "rosidl_typesupport_introspection_c/message_introspection.h"

#include "introspection_walker.hpp"

namespace
{

// The C flavour as generic code knows it: record and mode types, identifier, library file.
struct CFlavour
{
  using Members = rosidl_typesupport_introspection_c__MessageMembers;
  using Mode = rosidl_runtime_c__message_initialization;
  static constexpr const char * identifier = "rosidl_typesupport_introspection_c";
  static constexpr const char * library = INTROSPECTION_C_LIBRARY;
  static constexpr const char * scope = "__";
};

TEST(IntrospectionCWalker, WalksEveryMode)
{
  const struct
  {
    int mode;
    const char * expected;
  } cases[] = {
    {ROSIDL_RUNTIME_C_MSG_INIT_ALL, "structure_needs_at_least_one_member=171;"},
    {ROSIDL_RUNTIME_C_MSG_INIT_SKIP, "structure_needs_at_least_one_member=171;"},
    {ROSIDL_RUNTIME_C_MSG_INIT_ZERO, "structure_needs_at_least_one_member=171;"},
    {ROSIDL_RUNTIME_C_MSG_INIT_DEFAULTS_ONLY, "structure_needs_at_least_one_member=171;"},
  };
  for (const auto & c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    EXPECT_EQ(c.expected, quibo_walker::walk<CFlavour>(c.mode, 0xAB));
  }
}

}  // namespace
