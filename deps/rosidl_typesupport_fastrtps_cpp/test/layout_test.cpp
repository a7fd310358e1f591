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

// Tests that the CDR callback record, its bounds codes and the C++ CDR identifier are those that
// type support libraries built against the real rosidl_typesupport_fastrtps_cpp expect.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "quibo_layout/record_layout.hpp"
#include "rosidl_typesupport_fastrtps_cpp/identifier.hpp"
#include "rosidl_typesupport_fastrtps_cpp/message_type_support.h"

namespace
{

using Callbacks = message_type_support_callbacks_t;
using Cdr = eprosima::fastcdr::Cdr;

QUIBO_FIELD_TYPE(Callbacks, message_namespace_, const char *);
QUIBO_FIELD_TYPE(Callbacks, message_name_, const char *);
QUIBO_FIELD_TYPE(Callbacks, cdr_serialize, bool (*)(const void *, Cdr &));
QUIBO_FIELD_TYPE(Callbacks, cdr_deserialize, bool (*)(Cdr &, void *));
QUIBO_FIELD_TYPE(Callbacks, get_serialized_size, uint32_t (*)(const void *));
QUIBO_FIELD_TYPE(Callbacks, max_serialized_size, size_t (*)(char &));

TEST(FastrtpsCpp, CallbackRecordHasTheDeclaredLayout)
{
  const quibo_layout::Declared declared = {
    {"Callbacks.message_namespace_", {0, 8}}, {"Callbacks.message_name_", {8, 8}},
    {"Callbacks.cdr_serialize", {16, 8}}, {"Callbacks.cdr_deserialize", {24, 8}},
    {"Callbacks.get_serialized_size", {32, 8}}, {"Callbacks.max_serialized_size", {40, 8}},
    {"Callbacks", {0, 48}},
  };
  quibo_layout::expect_declared(
    "CDR callbacks", declared, {
      QUIBO_FIELD("Callbacks", Callbacks, message_namespace_),
      QUIBO_FIELD("Callbacks", Callbacks, message_name_),
      QUIBO_FIELD("Callbacks", Callbacks, cdr_serialize),
      QUIBO_FIELD("Callbacks", Callbacks, cdr_deserialize),
      QUIBO_FIELD("Callbacks", Callbacks, get_serialized_size),
      QUIBO_FIELD("Callbacks", Callbacks, max_serialized_size),
      QUIBO_RECORD("Callbacks", Callbacks),
    });
}

TEST(FastrtpsCpp, IdentifierAndBoundsCodesHaveTheirValues)
{
  ASSERT_NE(rosidl_typesupport_fastrtps_cpp::typesupport_identifier, nullptr);
  EXPECT_STREQ(
    rosidl_typesupport_fastrtps_cpp::typesupport_identifier,
    "rosidl_typesupport_fastrtps_cpp");
  EXPECT_EQ(ROSIDL_TYPESUPPORT_FASTRTPS_UNBOUNDED_TYPE, 0);
  EXPECT_EQ(ROSIDL_TYPESUPPORT_FASTRTPS_BOUNDED_TYPE, 1);
  EXPECT_EQ(ROSIDL_TYPESUPPORT_FASTRTPS_PLAIN_TYPE, 3);
}

}  // namespace
