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

// The lookup function of C dispatch handles: the shared lookup with the C dispatch's identifier.
#include "rosidl_typesupport_c/message_type_support_dispatch.h"

#include "rosidl_typesupport_c/identifier.h"
#include "type_support_lookup.hpp"

extern "C" const rosidl_message_type_support_t *
rosidl_typesupport_c__get_message_typesupport_handle_function(
  const rosidl_message_type_support_t * handle, const char * identifier)
{
  return quibo_dispatch::lookup(handle, identifier, rosidl_typesupport_c__typesupport_identifier);
}
