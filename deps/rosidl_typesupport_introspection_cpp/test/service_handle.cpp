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

// A C++ source as a middleware's type support header is written: it includes the C++ service
// record's header and the string headers of rosidl_runtime_c, nothing else, and reads the record
// through a service type support handle, which that header must declare (the C record's header
// is tried alone by rosidl_typesupport_introspection_c's layout test). Called by the layout test.
#include "rosidl_runtime_c/string.h"
#include "rosidl_runtime_c/string_functions.h"
#include "rosidl_typesupport_introspection_cpp/service_introspection.hpp"

namespace quibo_layout
{

// The C++ service record that the handle's data points at.
const rosidl_typesupport_introspection_cpp::ServiceMembers * service_members(
  const rosidl_service_type_support_t * handle)
{
  return static_cast<const rosidl_typesupport_introspection_cpp::ServiceMembers *>(handle->data);
}

}  // namespace quibo_layout
