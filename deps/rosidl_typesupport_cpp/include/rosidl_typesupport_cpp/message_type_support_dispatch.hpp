// The lookup function of dispatch handles.
#ifndef ROSIDL_TYPESUPPORT_CPP__MESSAGE_TYPE_SUPPORT_DISPATCH_HPP_
#define ROSIDL_TYPESUPPORT_CPP__MESSAGE_TYPE_SUPPORT_DISPATCH_HPP_

#include "rosidl_runtime_c/message_type_support_struct.h"
#include "rosidl_typesupport_cpp/visibility_control.h"

namespace rosidl_typesupport_cpp
{

/// Finds the type support with the given identifier through a dispatch handle.
/**
 * \param handle a handle; when its own identifier equals `identifier` it is returned itself,
 *   otherwise it must be a dispatch handle whose data is a type_support_map_t.
 * \param identifier the identifier text of the type support wanted.
 * \return the handle of that type support, loaded on first use and cached in the map's data
 *   slot; null with an rcutils error message set when there is no entry, the library or getter
 *   cannot be found, or an argument is null.
 */
ROSIDL_TYPESUPPORT_CPP_PUBLIC
const rosidl_message_type_support_t * get_message_typesupport_handle_function(
  const rosidl_message_type_support_t * handle, const char * identifier);

}  // namespace rosidl_typesupport_cpp

#endif  // ROSIDL_TYPESUPPORT_CPP__MESSAGE_TYPE_SUPPORT_DISPATCH_HPP_
