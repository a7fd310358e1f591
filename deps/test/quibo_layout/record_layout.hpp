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

// Checks of declared field types and positions shared by the layout tests of the dependency layer.
#ifndef QUIBO_LAYOUT__RECORD_LAYOUT_HPP_
#define QUIBO_LAYOUT__RECORD_LAYOUT_HPP_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "quibo_layout/record_layout.h"

/// Fails the build unless record::field has the given type.
#define QUIBO_FIELD_TYPE(record, field, type) \
  static_assert(std::is_same_v<decltype(record::field), type>, #record "." #field)

/// The row of one field of a record, under the record's name.
#define QUIBO_FIELD(name, record, field) \
  quibo_field_layout{name "." #field, offsetof(record, field), sizeof(record::field)}

/// The row that gives the size of the whole record.
#define QUIBO_RECORD(name, record) quibo_field_layout{name, 0, sizeof(record)}

namespace quibo_layout
{

/// Offset and size of fields, by row name.
using Declared = std::map<std::string, std::pair<size_t, size_t>>;

/// What a field holds; its size and alignment are those of the target's C type for it.
enum class Kind { Pointer, Function, Size, U8, Bool, U32 };

/// A field and its kind, as the record declares it.
struct Field
{
  const char * name;
  Kind kind;
};

/// The target's size and natural alignment of a kind. (No kind is a 64-bit integer or a double,
/// which i386 aligns to 4 inside records but to 8 by alignof.)
inline std::pair<size_t, size_t> size_and_alignment(Kind kind)
{
  switch (kind) {
    case Kind::Pointer: return {sizeof(const void *), alignof(const void *)};
    case Kind::Function: return {sizeof(void (*)()), alignof(void (*)())};
    case Kind::Size: return {sizeof(size_t), alignof(size_t)};
    case Kind::U8: return {sizeof(uint8_t), alignof(uint8_t)};
    case Kind::Bool: return {sizeof(bool), alignof(bool)};
    case Kind::U32: return {sizeof(uint32_t), alignof(uint32_t)};
  }
  return {0, 0};
}

/// Rounds offset up to a multiple of alignment.
inline size_t aligned(size_t offset, size_t alignment)
{
  return (offset + alignment - 1) / alignment * alignment;
}

/// Offset and size of every field of a record whose fields are given in declaration order, as
/// the target's C compiler lays them out (natural alignment), by "Record.field"; "Record" alone
/// gives the size of the whole record, padded to its strictest field's alignment.
inline Declared natural_layout(const std::string & record, const std::vector<Field> & fields)
{
  Declared layout;
  size_t offset = 0;
  size_t record_alignment = 1;
  for (const Field & field : fields) {
    const auto [size, alignment] = size_and_alignment(field.kind);
    offset = aligned(offset, alignment);
    layout[record + "." + field.name] = {offset, size};
    offset += size;
    record_alignment = std::max(record_alignment, alignment);
  }
  layout[record] = {0, aligned(offset, record_alignment)};
  return layout;
}

/// A service record, of introspection (C or C++) or of CDR alike: two texts and the records or
/// handles of the request and the response.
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

/// Checks the type of every field of one service record whose request and response fields point
/// at `members`.
#define QUIBO_SERVICE_FIELD_TYPES(record, members) \
  QUIBO_FIELD_TYPE(record, service_namespace_, const char *); \
  QUIBO_FIELD_TYPE(record, service_name_, const char *); \
  QUIBO_FIELD_TYPE(record, request_members_, const members *); \
  QUIBO_FIELD_TYPE(record, response_members_, const members *)

/// Checks each row, measured as the view tells, against the declared offset and size of its field.
inline void expect_declared(
  const char * view, const Declared & declared, const std::vector<quibo_field_layout> & rows)
{
  for (const quibo_field_layout & row : rows) {
    const auto found = declared.find(row.name);
    ASSERT_NE(found, declared.end()) << view << ": " << row.name;
    EXPECT_EQ(row.offset, found->second.first) << view << ": " << row.name;
    EXPECT_EQ(row.size, found->second.second) << view << ": " << row.name;
  }
}

/// The rows of the C compiler's view, from the test's C source.
inline std::vector<quibo_field_layout> c_rows()
{
  size_t count = 0;
  const quibo_field_layout * rows = quibo_c_field_layouts(&count);
  return {rows, rows + count};
}

}  // namespace quibo_layout

#endif  // QUIBO_LAYOUT__RECORD_LAYOUT_HPP_
