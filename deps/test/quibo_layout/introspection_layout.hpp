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

// The introspection records' declared layout and the checks that the C and the C++ flavour share:
// both flavours' member and members records have the same fields at the same places.
#ifndef QUIBO_LAYOUT__INTROSPECTION_LAYOUT_HPP_
#define QUIBO_LAYOUT__INTROSPECTION_LAYOUT_HPP_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "quibo_layout/record_layout.hpp"

namespace quibo_layout
{

/// Offset and size of every field of both records on a 64-bit target, in declaration order.
inline const Declared & introspection_declared()
{
  static const Declared declared = {
    {"Member.name_", {0, 8}}, {"Member.type_id_", {8, 1}},
    {"Member.string_upper_bound_", {16, 8}}, {"Member.members_", {24, 8}},
    {"Member.is_array_", {32, 1}}, {"Member.array_size_", {40, 8}},
    {"Member.is_upper_bound_", {48, 1}}, {"Member.offset_", {52, 4}},
    {"Member.default_value_", {56, 8}}, {"Member.size_function", {64, 8}},
    {"Member.get_const_function", {72, 8}}, {"Member.get_function", {80, 8}},
    {"Member.fetch_function", {88, 8}}, {"Member.assign_function", {96, 8}},
    {"Member.resize_function", {104, 8}}, {"Member", {0, 112}},
    {"Members.message_namespace_", {0, 8}}, {"Members.message_name_", {8, 8}},
    {"Members.member_count_", {16, 4}}, {"Members.size_of_", {24, 8}},
    {"Members.members_", {32, 8}}, {"Members.init_function", {40, 8}},
    {"Members.fini_function", {48, 8}}, {"Members", {0, 56}},
  };
  return declared;
}

/// The rows of both records under the names "Member" and "Members".
template<typename Member, typename Members>
std::vector<quibo_field_layout> introspection_rows()
{
  return {
    QUIBO_FIELD("Member", Member, name_), QUIBO_FIELD("Member", Member, type_id_),
    QUIBO_FIELD("Member", Member, string_upper_bound_), QUIBO_FIELD("Member", Member, members_),
    QUIBO_FIELD("Member", Member, is_array_), QUIBO_FIELD("Member", Member, array_size_),
    QUIBO_FIELD("Member", Member, is_upper_bound_), QUIBO_FIELD("Member", Member, offset_),
    QUIBO_FIELD("Member", Member, default_value_), QUIBO_FIELD("Member", Member, size_function),
    QUIBO_FIELD("Member", Member, get_const_function),
    QUIBO_FIELD("Member", Member, get_function), QUIBO_FIELD("Member", Member, fetch_function),
    QUIBO_FIELD("Member", Member, assign_function),
    QUIBO_FIELD("Member", Member, resize_function), QUIBO_RECORD("Member", Member),
    QUIBO_FIELD("Members", Members, message_namespace_),
    QUIBO_FIELD("Members", Members, message_name_),
    QUIBO_FIELD("Members", Members, member_count_), QUIBO_FIELD("Members", Members, size_of_),
    QUIBO_FIELD("Members", Members, members_), QUIBO_FIELD("Members", Members, init_function),
    QUIBO_FIELD("Members", Members, fini_function), QUIBO_RECORD("Members", Members),
  };
}

/// Checks the type of every field of one member record, C or C++ alike.
#define QUIBO_MEMBER_FIELD_TYPES(record) \
  QUIBO_FIELD_TYPE(record, name_, const char *); \
  QUIBO_FIELD_TYPE(record, type_id_, uint8_t); \
  QUIBO_FIELD_TYPE(record, string_upper_bound_, size_t); \
  QUIBO_FIELD_TYPE(record, members_, const rosidl_message_type_support_t *); \
  QUIBO_FIELD_TYPE(record, is_array_, bool); \
  QUIBO_FIELD_TYPE(record, array_size_, size_t); \
  QUIBO_FIELD_TYPE(record, is_upper_bound_, bool); \
  QUIBO_FIELD_TYPE(record, offset_, uint32_t); \
  QUIBO_FIELD_TYPE(record, default_value_, const void *); \
  QUIBO_FIELD_TYPE(record, size_function, size_t (*)(const void *)); \
  QUIBO_FIELD_TYPE(record, get_const_function, const void * (*)(const void *, size_t)); \
  QUIBO_FIELD_TYPE(record, get_function, void * (*)(void *, size_t)); \
  QUIBO_FIELD_TYPE(record, fetch_function, void (*)(const void *, size_t, void *)); \
  QUIBO_FIELD_TYPE(record, assign_function, void (*)(void *, size_t, const void *)); \
  QUIBO_FIELD_TYPE(record, resize_function, bool (*)(void *, size_t))

/// Checks the type of every field of one members record but its init function, whose mode type
/// differs between the flavours.
#define QUIBO_MEMBERS_FIELD_TYPES(record, member) \
  QUIBO_FIELD_TYPE(record, message_namespace_, const char *); \
  QUIBO_FIELD_TYPE(record, message_name_, const char *); \
  QUIBO_FIELD_TYPE(record, member_count_, uint32_t); \
  QUIBO_FIELD_TYPE(record, size_of_, size_t); \
  QUIBO_FIELD_TYPE(record, members_, const member *); \
  QUIBO_FIELD_TYPE(record, fini_function, void (*)(void *))

/// A type id by name, as one flavour defines it, and the value that every flavour must give it.
struct TypeId
{
  const char * name;
  int value;
  int expected;
};

}  // namespace quibo_layout

#endif  // QUIBO_LAYOUT__INTROSPECTION_LAYOUT_HPP_
