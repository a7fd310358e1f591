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

// The map of a dispatch handle: which type supports a package offers and where their getters are.
#ifndef ROSIDL_TYPESUPPORT_C__TYPE_SUPPORT_MAP_H_
#define ROSIDL_TYPESUPPORT_C__TYPE_SUPPORT_MAP_H_

#include <stddef.h>

#ifdef __cplusplus
extern "C"
{
#endif

/// Entry i is typesupport_identifier[i], symbol_name[i] and data[i]. The library of entry i is
/// "lib" package_name "__" typesupport_identifier[i] ".so"; symbol_name[i] is its getter.
typedef struct type_support_map_t
{
  /// Number of entries.
  const size_t size;
  /// Package whose libraries the entries name.
  const char * package_name;
  /// Identifier text of each entry's type support.
  const char * const * typesupport_identifier;
  /// Symbol name of each entry's handle getter.
  const char * const * symbol_name;
  /// Per-entry slot owned by the dispatch, null until its first lookup.
  void ** data;
} type_support_map_t;

#ifdef __cplusplus
}
#endif

#endif  // ROSIDL_TYPESUPPORT_C__TYPE_SUPPORT_MAP_H_
