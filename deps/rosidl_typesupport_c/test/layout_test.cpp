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

// Tests that the dispatch map and the C dispatch identifier are those that type support libraries
// built against the real rosidl_typesupport_c expect, as C++ and a C compiler see them.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "quibo_layout/record_layout.hpp"
#include "rosidl_typesupport_c/type_support_map.h"
#include "rosidl_typesupport_c/identifier.h"

namespace
{

QUIBO_FIELD_TYPE(type_support_map_t, size, const size_t);
QUIBO_FIELD_TYPE(type_support_map_t, package_name, const char *);
QUIBO_FIELD_TYPE(type_support_map_t, typesupport_identifier, const char * const *);
QUIBO_FIELD_TYPE(type_support_map_t, symbol_name, const char * const *);
QUIBO_FIELD_TYPE(type_support_map_t, data, void **);

TEST(TypesupportC, MapHasTheDeclaredLayout)
{
  using quibo_layout::Kind;
  const quibo_layout::Declared declared = quibo_layout::natural_layout(
    "type_support_map_t", {
      {"size", Kind::Size}, {"package_name", Kind::Pointer},
      {"typesupport_identifier", Kind::Pointer}, {"symbol_name", Kind::Pointer},
      {"data", Kind::Pointer}});
  const std::vector<quibo_field_layout> cpp_rows = {
    QUIBO_FIELD("type_support_map_t", type_support_map_t, size),
    QUIBO_FIELD("type_support_map_t", type_support_map_t, package_name),
    QUIBO_FIELD("type_support_map_t", type_support_map_t, typesupport_identifier),
    QUIBO_FIELD("type_support_map_t", type_support_map_t, symbol_name),
    QUIBO_FIELD("type_support_map_t", type_support_map_t, data),
    QUIBO_RECORD("type_support_map_t", type_support_map_t),
  };
  const auto c_rows = quibo_layout::c_rows();
  quibo_layout::expect_declared("the map as C++ sees it", declared, cpp_rows);
  quibo_layout::expect_declared("the map as C sees it", declared, c_rows);
  EXPECT_EQ(c_rows.size(), cpp_rows.size());
}

TEST(TypesupportC, IdentifierHasItsText)
{
  ASSERT_NE(rosidl_typesupport_c__typesupport_identifier, nullptr);
  EXPECT_STREQ(rosidl_typesupport_c__typesupport_identifier, "rosidl_typesupport_c");
}

}  // namespace
