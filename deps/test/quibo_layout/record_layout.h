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

// A field's position in a record, as the layout tests of the dependency layer compare them between
// C, C++ and the declared layout.
#ifndef QUIBO_LAYOUT__RECORD_LAYOUT_H_
#define QUIBO_LAYOUT__RECORD_LAYOUT_H_

#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif

/// "Record.field" with its offset and size; a row "Record" with offset 0 gives the record's size.
typedef struct quibo_field_layout
{
  const char * name;
  size_t offset;
  size_t size;
} quibo_field_layout;

/// The rows of the records as a C compiler lays them out, and their number; each layout test that
/// covers C records defines it in a C source.
const quibo_field_layout * quibo_c_field_layouts(size_t * count);

/// The row of one field of a C record, for the C sources of the layout tests.
#define QUIBO_C_FIELD(name, type, field) \
  {name "." #field, offsetof(type, field), sizeof(((type *)0)->field)}

#ifdef __cplusplus
}
#endif

#endif  // QUIBO_LAYOUT__RECORD_LAYOUT_H_
