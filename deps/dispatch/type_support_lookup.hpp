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

// The lookup that the C and the C++ type support dispatch share; each library compiles it in and
// exports it under its own name with its own dispatch identifier.
#ifndef TYPE_SUPPORT_LOOKUP_HPP_
#define TYPE_SUPPORT_LOOKUP_HPP_

#include "rosidl_runtime_c/message_type_support_struct.h"

namespace quibo_dispatch
{

/// Finds the type support with the given identifier through a dispatch handle.
/**
 * The library of map entry i is "lib" package_name "__" typesupport_identifier[i] ".so", looked for
 * first in the folder of the file that the library holding the map was loaded from, as the
 * kernel's record of the mapping names it, then on the loader's search path (alone when that
 * record cannot be read or names a removed file); its getter is symbol_name[i]. The first
 * successful lookup of an entry keeps the handle in the entry's data slot; later ones take it from
 * there without loading, locking or allocating. Safe from any thread, and from a getter or a
 * library's load-time initialiser that itself looks up through a dispatch: no lock is held across
 * the loader's functions or the getter. Concurrent first lookups of an entry may each load its
 * library (one copy, whose loads the loader counts) and call its getter; all of them return the
 * handle that was published first.
 *
 * \param handle a handle; when its own identifier equals `identifier` it is returned itself,
 *   otherwise it must be a dispatch handle (identifier pointer equal to `dispatch_identifier`)
 *   whose data is a type_support_map_t.
 * \param identifier the identifier text of the type support wanted.
 * \param dispatch_identifier the identifier pointer that marks this dispatch's handles.
 * \return the handle of that type support; null with an rcutils error message naming what is
 *   missing when an argument is null, the handle is no dispatch handle, the map has no such
 *   entry, the library or its getter cannot be found, or the getter gives null. A failure
 *   caches nothing, so a later lookup tries again. Nothing is printed.
 */
__attribute__((visibility("hidden")))
const rosidl_message_type_support_t * lookup(
  const rosidl_message_type_support_t * handle, const char * identifier,
  const char * dispatch_identifier);

}  // namespace quibo_dispatch

#endif  // TYPE_SUPPORT_LOOKUP_HPP_
