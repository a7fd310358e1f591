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
#include "rosidl_typesupport_fastrtps_cpp/service_type_support.h"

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

using Service = service_type_support_callbacks_t;
using Handle = const rosidl_message_type_support_t *;
QUIBO_FIELD_TYPE(Service, service_namespace_, const char *);
QUIBO_FIELD_TYPE(Service, service_name_, const char *);
QUIBO_FIELD_TYPE(Service, request_members_, Handle);
QUIBO_FIELD_TYPE(Service, response_members_, Handle);

TEST(FastrtpsCpp, CallbackRecordHasTheDeclaredLayout)
{
  using quibo_layout::Kind;
  const quibo_layout::Declared declared = quibo_layout::natural_layout(
    "Callbacks", {
      {"message_namespace_", Kind::Pointer}, {"message_name_", Kind::Pointer},
      {"cdr_serialize", Kind::Function}, {"cdr_deserialize", Kind::Function},
      {"get_serialized_size", Kind::Function}, {"max_serialized_size", Kind::Function}});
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

TEST(FastrtpsCpp, ServiceRecordHasTheDeclaredLayout)
{
  using quibo_layout::Kind;
  const quibo_layout::Declared declared = quibo_layout::natural_layout(
    "Service", {
      {"service_namespace_", Kind::Pointer}, {"service_name_", Kind::Pointer},
      {"request_members_", Kind::Pointer}, {"response_members_", Kind::Pointer}});
  quibo_layout::expect_declared(
    "CDR service record", declared, {
      QUIBO_FIELD("Service", Service, service_namespace_),
      QUIBO_FIELD("Service", Service, service_name_),
      QUIBO_FIELD("Service", Service, request_members_),
      QUIBO_FIELD("Service", Service, response_members_),
      QUIBO_RECORD("Service", Service),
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
#ifndef ROSIDL_TYPESUPPORT_FASTRTPS_HAS_PLAIN_TYPES
  ADD_FAILURE() << "ROSIDL_TYPESUPPORT_FASTRTPS_HAS_PLAIN_TYPES is not defined";
#endif
}

}  // namespace
