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

// Dispatch handles over small maps, held by a test library beside some of the libraries they name.
#ifndef DISPATCH_TEST_MAPS_HPP_
#define DISPATCH_TEST_MAPS_HPP_

#include "rosidl_runtime_c/message_type_support_struct.h"
#include "rosidl_typesupport_c/type_support_map.h"

#define QUIBO_DISPATCH_TEST_EXPORT __attribute__((visibility("default")))

namespace quibo_dispatch_test
{

/// Dispatch handle of package "quibo_dispatch_test" whose entry "ts_<x>" names the library
/// "libquibo_dispatch_test__ts_<x>.so" and its getter "ts_<x>__get_handle". Entries: ts_beside
/// (library beside this one), ts_on_path (only on the loader's search path), ts_both (in both
/// places), ts_missing (no library), ts_null (its getter returns null), ts_late (copied beside this
/// library by a test), ts_race (left for a first lookup from many threads), ts_nested (beside; its
/// getter first looks ts_both up through this dispatch).
QUIBO_DISPATCH_TEST_EXPORT const rosidl_message_type_support_t * main_handle();

/// Dispatch handle with one entry, "ts_beside", whose symbol name is not in that library.
QUIBO_DISPATCH_TEST_EXPORT const rosidl_message_type_support_t * bad_symbol_handle();

/// Dispatch handle shaped like a package's: entry 0 "ts_missing", entry 1 "ts_beside".
QUIBO_DISPATCH_TEST_EXPORT const rosidl_message_type_support_t * two_entry_handle();

/// Dispatch handle with the identifiers of a package's real map, which share a long prefix:
/// entry 0 "rosidl_typesupport_fastrtps_cpp" (no library), entry 1
/// "rosidl_typesupport_introspection_cpp" (library beside this one, getter
/// "rosidl_typesupport_introspection_cpp__get_handle").
QUIBO_DISPATCH_TEST_EXPORT const rosidl_message_type_support_t * real_identifiers_handle();

/// The main handle under a C name, for tests that open this library with dlopen and look it up.
extern "C" QUIBO_DISPATCH_TEST_EXPORT const rosidl_message_type_support_t *
quibo_dispatch_test__main_handle();

/// The map of a dispatch handle.
inline const type_support_map_t * map_of(const rosidl_message_type_support_t * handle)
{
  return static_cast<const type_support_map_t *>(handle->data);
}

}  // namespace quibo_dispatch_test

#endif  // DISPATCH_TEST_MAPS_HPP_
