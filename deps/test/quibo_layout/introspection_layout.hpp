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

/// Offset and size of every field of both records on the target, from the fields in
/// declaration order.
inline Declared introspection_layout()
{
  Declared layout = natural_layout(
    "Member", {
      {"name_", Kind::Pointer}, {"type_id_", Kind::U8}, {"string_upper_bound_", Kind::Size},
      {"members_", Kind::Pointer}, {"is_array_", Kind::Bool}, {"array_size_", Kind::Size},
      {"is_upper_bound_", Kind::Bool}, {"offset_", Kind::U32}, {"default_value_", Kind::Pointer},
      {"size_function", Kind::Function}, {"get_const_function", Kind::Function},
      {"get_function", Kind::Function}, {"fetch_function", Kind::Function},
      {"assign_function", Kind::Function}, {"resize_function", Kind::Function}});
  const Declared members = natural_layout(
    "Members", {
      {"message_namespace_", Kind::Pointer}, {"message_name_", Kind::Pointer},
      {"member_count_", Kind::U32}, {"size_of_", Kind::Size}, {"members_", Kind::Pointer},
      {"init_function", Kind::Function}, {"fini_function", Kind::Function}});
  layout.insert(members.begin(), members.end());
  return layout;
}

/// The layout of introspection_layout(), computed once.
inline const Declared & introspection_declared()
{
  static const Declared declared = introspection_layout();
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

/// The service record, C or C++ alike: two texts and the request and response members records.
inline const Declared & service_declared()
{
  static const Declared declared = natural_layout(
    "Service", {
      {"service_namespace_", Kind::Pointer}, {"service_name_", Kind::Pointer},
      {"request_members_", Kind::Pointer}, {"response_members_", Kind::Pointer}});
  return declared;
}

/// The rows of a service record under the name "Service".
template<typename Service>
std::vector<quibo_field_layout> service_rows()
{
  return {
    QUIBO_FIELD("Service", Service, service_namespace_),
    QUIBO_FIELD("Service", Service, service_name_),
    QUIBO_FIELD("Service", Service, request_members_),
    QUIBO_FIELD("Service", Service, response_members_), QUIBO_RECORD("Service", Service),
  };
}

/// Checks the type of every field of one service record, C or C++ alike.
#define QUIBO_SERVICE_FIELD_TYPES(record, members) \
  QUIBO_FIELD_TYPE(record, service_namespace_, const char *); \
  QUIBO_FIELD_TYPE(record, service_name_, const char *); \
  QUIBO_FIELD_TYPE(record, request_members_, const members *); \
  QUIBO_FIELD_TYPE(record, response_members_, const members *)

/// A type id by name, as one flavour defines it, and the value that every flavour must give it.
struct TypeId
{
  const char * name;
  int value;
  int expected;
};

}  // namespace quibo_layout

#endif  // QUIBO_LAYOUT__INTROSPECTION_LAYOUT_HPP_
