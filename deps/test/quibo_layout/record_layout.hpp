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

/// Offset and size of fields on a 64-bit target, by row name.
using Declared = std::map<std::string, std::pair<size_t, size_t>>;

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
