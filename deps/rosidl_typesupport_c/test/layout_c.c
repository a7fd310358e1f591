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

// The field positions of the dispatch map as a C compiler lays them out, for the layout test to
// compare with its C++ view of the same header; it also shows that the header compiles as C.
#include <stddef.h>

#include "quibo_layout/record_layout.h"
#include "rosidl_typesupport_c/type_support_map.h"

static const quibo_field_layout c_fields[] = {
  QUIBO_C_FIELD("type_support_map_t", type_support_map_t, size),
  QUIBO_C_FIELD("type_support_map_t", type_support_map_t, package_name),
  QUIBO_C_FIELD("type_support_map_t", type_support_map_t, typesupport_identifier),
  QUIBO_C_FIELD("type_support_map_t", type_support_map_t, symbol_name),
  QUIBO_C_FIELD("type_support_map_t", type_support_map_t, data),
  {"type_support_map_t", 0, sizeof(type_support_map_t)},
};

const quibo_field_layout * quibo_c_field_layouts(size_t * count)
{
  *count = sizeof(c_fields) / sizeof(c_fields[0]);
  return c_fields;
}
