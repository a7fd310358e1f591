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

// A generic walker over introspection records, which each introspection flavour's test runs over
// the package's Flip. It has no compiled knowledge of the message: it loads the flavour's library
// by file name (Flavour::library), finds the getter of the package PACKAGE by the naming rule,
// and learns the rest from the records, as a middleware or a recording tool does. A flavour gives
// its record and mode types (Members, Mode), its identifier, its library file and the scope
// separator of its message namespace.
#ifndef INTROSPECTION_WALKER_HPP_
#define INTROSPECTION_WALKER_HPP_

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "rosidl_runtime_c/message_type_support_struct.h"
#include "rosidl_typesupport_introspection_c/field_types.h"

namespace quibo_walker
{

// Reads a value of type T from possibly unaligned memory and renders it as text.
template<typename T>
inline std::string render(const uint8_t * at)
{
  T value;
  std::memcpy(&value, at, sizeof(value));
  return std::to_string(value);
}

// Size in bytes of a single value of the given type id, or 0 for one this walker does not read.
inline size_t value_size(uint8_t type_id)
{
  switch (type_id) {
    case rosidl_typesupport_introspection_c__ROS_TYPE_FLOAT: return sizeof(float);
    case rosidl_typesupport_introspection_c__ROS_TYPE_DOUBLE: return sizeof(double);
    case rosidl_typesupport_introspection_c__ROS_TYPE_BOOLEAN:
    case rosidl_typesupport_introspection_c__ROS_TYPE_CHAR:
    case rosidl_typesupport_introspection_c__ROS_TYPE_OCTET:
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT8:
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT8: return 1;
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT16:
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT16: return 2;
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT32:
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT32: return 4;
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT64:
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT64: return 8;
    default: return 0;
  }
}

// Renders the single value of the given type id at the given address.
inline std::string read_value(uint8_t type_id, const uint8_t * at)
{
  switch (type_id) {
    case rosidl_typesupport_introspection_c__ROS_TYPE_FLOAT: return render<float>(at);
    case rosidl_typesupport_introspection_c__ROS_TYPE_DOUBLE: return render<double>(at);
    case rosidl_typesupport_introspection_c__ROS_TYPE_BOOLEAN: return at[0] ? "true" : "false";
    case rosidl_typesupport_introspection_c__ROS_TYPE_CHAR:
    case rosidl_typesupport_introspection_c__ROS_TYPE_OCTET:
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT8: return render<uint8_t>(at);
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT8: return render<int8_t>(at);
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT16: return render<uint16_t>(at);
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT16: return render<int16_t>(at);
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT32: return render<uint32_t>(at);
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT32: return render<int32_t>(at);
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT64: return render<uint64_t>(at);
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT64: return render<int64_t>(at);
    default: return "?";
  }
}

// Loads the flavour's library and returns the handle of PACKAGE's Flip that its getter gives,
// asked for through the handle's lookup function by identifier, as a middleware asks.
template<class Flavour>
const rosidl_message_type_support_t * load_handle()
{
  void * library = dlopen(Flavour::library, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    ADD_FAILURE() << dlerror();
    return nullptr;
  }
  const std::string symbol =
    std::string(Flavour::identifier) + "__get_message_type_support_handle__" PACKAGE "__msg__Flip";
  using Getter = const rosidl_message_type_support_t * (*)();
  auto getter = reinterpret_cast<Getter>(dlsym(library, symbol.c_str()));
  if (!getter) {
    ADD_FAILURE() << "no getter " << symbol;
    return nullptr;
  }
  const rosidl_message_type_support_t * handle = getter();
  if (!handle || !handle->typesupport_identifier || !handle->func) {
    ADD_FAILURE() << "incomplete handle from " << symbol;
    return nullptr;
  }
  EXPECT_STREQ(Flavour::identifier, handle->typesupport_identifier);
  return handle->func(handle, Flavour::identifier);
}

// Walks one message: checks that the records are consistent, prepares size_of_ bytes holding
// fill with init_function in the given mode, renders every member as "name=value;", and
// releases the message with fini_function. Returns the rendering, or "" when the records are
// unusable.
template<class Flavour>
std::string walk(int mode, uint8_t fill)
{
  const rosidl_message_type_support_t * handle = load_handle<Flavour>();
  if (!handle) {
    return "";
  }
  const auto * members = static_cast<const typename Flavour::Members *>(handle->data);
  if (!members || !members->members_ || !members->init_function || !members->fini_function) {
    ADD_FAILURE() << "incomplete members record";
    return "";
  }
  EXPECT_EQ(std::string(PACKAGE) + Flavour::scope + "msg", members->message_namespace_);
  EXPECT_STREQ("Flip", members->message_name_);

  // Exactly size_of_ bytes, so that a sanitizer sees any access beyond them.
  const size_t size = members->size_of_;
  std::unique_ptr<uint8_t[]> memory(new uint8_t[size]);
  std::memset(memory.get(), fill, size);
  members->init_function(memory.get(), static_cast<typename Flavour::Mode>(mode));

  std::string rendering;
  for (uint32_t i = 0; i < members->member_count_; ++i) {
    const auto & member = members->members_[i];
    const size_t value_bytes = value_size(member.type_id_);
    // This walker reads single values only; a member it cannot read fails the walk.
    EXPECT_NE(0u, value_bytes) << member.name_ << " has type id " << int{member.type_id_};
    EXPECT_FALSE(member.is_array_) << member.name_;
    EXPECT_EQ(nullptr, member.members_) << member.name_;
    EXPECT_LE(member.offset_ + value_bytes, size) << member.name_;
    if (value_bytes == 0 || member.is_array_ || member.offset_ + value_bytes > size) {
      rendering.clear();
      break;
    }
    rendering += std::string(member.name_) + "=" +
      read_value(member.type_id_, memory.get() + member.offset_) + ";";
  }
  members->fini_function(memory.get());
  return rendering;
}

}  // namespace quibo_walker

#endif  // INTROSPECTION_WALKER_HPP_
