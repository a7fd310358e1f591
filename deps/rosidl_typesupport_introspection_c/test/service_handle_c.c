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

// A C source as a middleware's type support code is written: it includes the service record's
// header and the string headers of rosidl_runtime_c, nothing else, and reads the record through
// a service type support handle, which that header must declare. Called by the layout test.
#include "rosidl_runtime_c/string.h"
#include "rosidl_runtime_c/string_functions.h"
#include "rosidl_typesupport_introspection_c/service_introspection.h"

// The service record that the handle's data points at.
const rosidl_typesupport_introspection_c__ServiceMembers * quibo_c_service_members(
  const rosidl_service_type_support_t * handle)
{
  return (const rosidl_typesupport_introspection_c__ServiceMembers *)handle->data;
}
