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

// The lookup function of C dispatch handles.
#ifndef ROSIDL_TYPESUPPORT_C__MESSAGE_TYPE_SUPPORT_DISPATCH_H_
#define ROSIDL_TYPESUPPORT_C__MESSAGE_TYPE_SUPPORT_DISPATCH_H_

#include "rosidl_runtime_c/message_type_support_struct.h"
#include "rosidl_typesupport_c/visibility_control.h"

#ifdef __cplusplus
extern "C"
{
#endif

/// Finds the type support with the given identifier through a C dispatch handle.
/**
 * The same lookup as rosidl_typesupport_cpp::get_message_typesupport_handle_function, for handles
 * whose identifier pointer is rosidl_typesupport_c__typesupport_identifier: the library of map
 * entry i, "lib" package_name "__" typesupport_identifier[i] ".so", is looked for first in the
 * folder of the file that the library holding the map was loaded from, then on the loader's
 * search path; its getter symbol_name[i] is called once and its handle kept in the entry's data
 * slot.
 *
 * \param handle a handle; returned itself when its identifier equals `identifier`.
 * \param identifier the identifier text of the type support wanted.
 * \return the handle of that type support; null with an rcutils error message when it cannot be
 *   found. Nothing is printed.
 */
ROSIDL_TYPESUPPORT_C_PUBLIC
const rosidl_message_type_support_t * rosidl_typesupport_c__get_message_typesupport_handle_function(
  const rosidl_message_type_support_t * handle, const char * identifier);

#ifdef __cplusplus
}
#endif

#endif  // ROSIDL_TYPESUPPORT_C__MESSAGE_TYPE_SUPPORT_DISPATCH_H_
