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

// Tests that the C++ introspection records, type ids and identifier are those that type support
// libraries built against the real rosidl_typesupport_introspection_cpp expect.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "quibo_layout/introspection_layout.hpp"
#include "rosidl_runtime_cpp/message_initialization.hpp"
#include "rosidl_typesupport_introspection_cpp/field_types.hpp"
#include "rosidl_typesupport_introspection_cpp/identifier.hpp"
#include "rosidl_typesupport_introspection_cpp/message_introspection.hpp"
#include "rosidl_typesupport_introspection_cpp/service_introspection.hpp"

namespace quibo_layout
{

const rosidl_typesupport_introspection_cpp::ServiceMembers * service_members(
  const rosidl_service_type_support_t * handle);

}  // namespace quibo_layout

namespace
{

using Member = rosidl_typesupport_introspection_cpp::MessageMember;
using Members = rosidl_typesupport_introspection_cpp::MessageMembers;

QUIBO_MEMBER_FIELD_TYPES(Member);
QUIBO_MEMBERS_FIELD_TYPES(Members, Member);
QUIBO_FIELD_TYPE(
  Members, init_function, void (*)(void *, rosidl_runtime_cpp::MessageInitialization));

using Service = rosidl_typesupport_introspection_cpp::ServiceMembers;
QUIBO_SERVICE_FIELD_TYPES(Service, Members);

TEST(IntrospectionCpp, RecordsHaveTheDeclaredLayout)
{
  quibo_layout::expect_declared(
    "C++ introspection records",
    quibo_layout::introspection_declared(), quibo_layout::introspection_rows<Member, Members>());
  quibo_layout::expect_declared(
    "C++ service record", quibo_layout::service_declared(),
    quibo_layout::service_rows<Service>());
}

// The handle as a middleware meets it, in a source that includes only the C++ service record's
// header (and rosidl_runtime_c's string headers).
TEST(IntrospectionCpp, ServiceHeaderDeclaresTheServiceHandle)
{
  const Service service = {"pkg::srv", "Name", nullptr, nullptr};
  const rosidl_service_type_support_t handle = {
    rosidl_typesupport_introspection_cpp::typesupport_identifier, &service, nullptr};
  EXPECT_EQ(quibo_layout::service_members(&handle), &service);
}

TEST(IntrospectionCpp, IdentifierAndTypeIdsHaveTheirValues)
{
  namespace cpp = rosidl_typesupport_introspection_cpp;
  ASSERT_NE(cpp::typesupport_identifier, nullptr);
  EXPECT_STREQ(cpp::typesupport_identifier, "rosidl_typesupport_introspection_cpp");
  const quibo_layout::TypeId type_ids[] = {
    {"FLOAT", cpp::ROS_TYPE_FLOAT, 1}, {"DOUBLE", cpp::ROS_TYPE_DOUBLE, 2},
    {"LONG_DOUBLE", cpp::ROS_TYPE_LONG_DOUBLE, 3}, {"CHAR", cpp::ROS_TYPE_CHAR, 4},
    {"WCHAR", cpp::ROS_TYPE_WCHAR, 5}, {"BOOLEAN", cpp::ROS_TYPE_BOOLEAN, 6},
    {"OCTET", cpp::ROS_TYPE_OCTET, 7}, {"UINT8", cpp::ROS_TYPE_UINT8, 8},
    {"INT8", cpp::ROS_TYPE_INT8, 9}, {"UINT16", cpp::ROS_TYPE_UINT16, 10},
    {"INT16", cpp::ROS_TYPE_INT16, 11}, {"UINT32", cpp::ROS_TYPE_UINT32, 12},
    {"INT32", cpp::ROS_TYPE_INT32, 13}, {"UINT64", cpp::ROS_TYPE_UINT64, 14},
    {"INT64", cpp::ROS_TYPE_INT64, 15}, {"STRING", cpp::ROS_TYPE_STRING, 16},
    {"WSTRING", cpp::ROS_TYPE_WSTRING, 17}, {"MESSAGE", cpp::ROS_TYPE_MESSAGE, 18},
    // The alternative names that middlewares use.
    {"BOOL", cpp::ROS_TYPE_BOOL, 6}, {"BYTE", cpp::ROS_TYPE_BYTE, 7},
    {"FLOAT32", cpp::ROS_TYPE_FLOAT32, 1}, {"FLOAT64", cpp::ROS_TYPE_FLOAT64, 2},
  };
  for (const quibo_layout::TypeId & type_id : type_ids) {
    EXPECT_EQ(type_id.value, type_id.expected) << type_id.name;
  }
  static_assert(std::is_same_v<decltype(cpp::ROS_TYPE_UINT8), const uint8_t>);
}

}  // namespace
