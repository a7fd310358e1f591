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

// Tests that the C introspection records, type ids and identifier are those that type support
// libraries built against the real rosidl_typesupport_introspection_c expect: texts, values, field
// types, offsets and sizes, as C++ and a C compiler see them.
#include <gtest/gtest.h>

#include <cstdint>

#include "quibo_layout/introspection_layout.hpp"
#include "rosidl_typesupport_introspection_c/field_types.h"
#include "rosidl_typesupport_introspection_c/identifier.h"
#include "rosidl_typesupport_introspection_c/message_introspection.h"
#include "rosidl_typesupport_introspection_c/service_introspection.h"

extern "C" const rosidl_typesupport_introspection_c__ServiceMembers * quibo_c_service_members(
  const rosidl_service_type_support_t * handle);

namespace
{

using Member = rosidl_typesupport_introspection_c__MessageMember;
using Members = rosidl_typesupport_introspection_c__MessageMembers;

QUIBO_MEMBER_FIELD_TYPES(Member);
QUIBO_MEMBERS_FIELD_TYPES(Members, Member);
QUIBO_FIELD_TYPE(
  Members, init_function,
  void (*)(void *, enum rosidl_runtime_c__message_initialization));

using Service = rosidl_typesupport_introspection_c__ServiceMembers;
QUIBO_SERVICE_FIELD_TYPES(Service, Members);

TEST(IntrospectionC, ServiceRecordHasTheDeclaredLayout)
{
  quibo_layout::expect_declared(
    "C service record", quibo_layout::service_declared(), quibo_layout::service_rows<Service>());
}

// The handle as a middleware meets it, in a C source that includes only the service record's
// header (and rosidl_runtime_c's string headers).
TEST(IntrospectionC, ServiceHeaderDeclaresTheServiceHandle)
{
  const Service service = {"pkg__srv", "Name", nullptr, nullptr};
  const rosidl_service_type_support_t handle = {
    rosidl_typesupport_introspection_c__identifier, &service, nullptr};
  EXPECT_EQ(quibo_c_service_members(&handle), &service);
}

TEST(IntrospectionC, RecordsHaveTheDeclaredLayout)
{
  const auto & declared = quibo_layout::introspection_declared();
  const auto cpp_rows = quibo_layout::introspection_rows<Member, Members>();
  const auto c_rows = quibo_layout::c_rows();
  quibo_layout::expect_declared("C records as C++ sees them", declared, cpp_rows);
  quibo_layout::expect_declared("C records as C sees them", declared, c_rows);
  EXPECT_EQ(c_rows.size(), cpp_rows.size());
}

TEST(IntrospectionC, IdentifierAndTypeIdsHaveTheirValues)
{
  ASSERT_NE(rosidl_typesupport_introspection_c__identifier, nullptr);
  EXPECT_STREQ(
    rosidl_typesupport_introspection_c__identifier,
    "rosidl_typesupport_introspection_c");
  const quibo_layout::TypeId type_ids[] = {
    {"FLOAT", rosidl_typesupport_introspection_c__ROS_TYPE_FLOAT, 1},
    {"DOUBLE", rosidl_typesupport_introspection_c__ROS_TYPE_DOUBLE, 2},
    {"LONG_DOUBLE", rosidl_typesupport_introspection_c__ROS_TYPE_LONG_DOUBLE, 3},
    {"CHAR", rosidl_typesupport_introspection_c__ROS_TYPE_CHAR, 4},
    {"WCHAR", rosidl_typesupport_introspection_c__ROS_TYPE_WCHAR, 5},
    {"BOOLEAN", rosidl_typesupport_introspection_c__ROS_TYPE_BOOLEAN, 6},
    {"OCTET", rosidl_typesupport_introspection_c__ROS_TYPE_OCTET, 7},
    {"UINT8", rosidl_typesupport_introspection_c__ROS_TYPE_UINT8, 8},
    {"INT8", rosidl_typesupport_introspection_c__ROS_TYPE_INT8, 9},
    {"UINT16", rosidl_typesupport_introspection_c__ROS_TYPE_UINT16, 10},
    {"INT16", rosidl_typesupport_introspection_c__ROS_TYPE_INT16, 11},
    {"UINT32", rosidl_typesupport_introspection_c__ROS_TYPE_UINT32, 12},
    {"INT32", rosidl_typesupport_introspection_c__ROS_TYPE_INT32, 13},
    {"UINT64", rosidl_typesupport_introspection_c__ROS_TYPE_UINT64, 14},
    {"INT64", rosidl_typesupport_introspection_c__ROS_TYPE_INT64, 15},
    {"STRING", rosidl_typesupport_introspection_c__ROS_TYPE_STRING, 16},
    {"WSTRING", rosidl_typesupport_introspection_c__ROS_TYPE_WSTRING, 17},
    {"MESSAGE", rosidl_typesupport_introspection_c__ROS_TYPE_MESSAGE, 18},
  };
  for (const quibo_layout::TypeId & type_id : type_ids) {
    EXPECT_EQ(type_id.value, type_id.expected) << type_id.name;
  }
}

}  // namespace
