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

// The introspection record of a service: its request and response message records. Brings the
// service type support handle whose data points at the record, as middleware code expects.
#ifndef ROSIDL_TYPESUPPORT_INTROSPECTION_C__SERVICE_INTROSPECTION_H_
#define ROSIDL_TYPESUPPORT_INTROSPECTION_C__SERVICE_INTROSPECTION_H_

#include "rosidl_runtime_c/service_type_support_struct.h"
#include "rosidl_typesupport_introspection_c/message_introspection.h"

#ifdef __cplusplus
extern "C"
{
#endif

/// What a service type support handle's data points at.
typedef struct rosidl_typesupport_introspection_c__ServiceMembers_s
{
  /// Namespace of the service, with "__" separators ("pkg__srv").
  const char * service_namespace_;
  /// Name of the service.
  const char * service_name_;
  /// The record of the request message.
  const rosidl_typesupport_introspection_c__MessageMembers * request_members_;
  /// The record of the response message.
  const rosidl_typesupport_introspection_c__MessageMembers * response_members_;
} rosidl_typesupport_introspection_c__ServiceMembers;

#ifdef __cplusplus
}
#endif

#endif  // ROSIDL_TYPESUPPORT_INTROSPECTION_C__SERVICE_INTROSPECTION_H_
