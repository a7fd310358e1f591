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

// The lookup function of dispatch handles.
#ifndef ROSIDL_TYPESUPPORT_CPP__MESSAGE_TYPE_SUPPORT_DISPATCH_HPP_
#define ROSIDL_TYPESUPPORT_CPP__MESSAGE_TYPE_SUPPORT_DISPATCH_HPP_

#include "rosidl_runtime_c/message_type_support_struct.h"
#include "rosidl_typesupport_cpp/visibility_control.h"

namespace rosidl_typesupport_cpp
{

/// Finds the type support with the given identifier through a dispatch handle.
/**
 * The library of map entry i is "lib" package_name "__" typesupport_identifier[i] ".so", looked for
 * first in the folder of the file that the library holding the map was loaded from, then on the
 * loader's search path; its getter is symbol_name[i]. The first successful lookup of an entry
 * keeps the handle in the entry's data slot; later ones take it from there without loading,
 * locking or allocating. Safe to call
 * from any thread: concurrent first lookups of an entry load it once and agree on the handle.
 *
 * \param handle a handle; when its own identifier equals `identifier` it is returned itself,
 *   otherwise it must be a dispatch handle (identifier pointer equal to
 *   rosidl_typesupport_cpp::typesupport_identifier) whose data is a type_support_map_t.
 * \param identifier the identifier text of the type support wanted.
 * \return the handle of that type support; null with an rcutils error message naming what is
 *   missing when an argument is null, the handle is no dispatch handle, the map has no such
 *   entry, the library or its getter cannot be found, or the getter gives null. A failure
 *   caches nothing, so a later lookup tries again. Nothing is printed.
 */
ROSIDL_TYPESUPPORT_CPP_PUBLIC
const rosidl_message_type_support_t * get_message_typesupport_handle_function(
  const rosidl_message_type_support_t * handle, const char * identifier);

}  // namespace rosidl_typesupport_cpp

#endif  // ROSIDL_TYPESUPPORT_CPP__MESSAGE_TYPE_SUPPORT_DISPATCH_HPP_
