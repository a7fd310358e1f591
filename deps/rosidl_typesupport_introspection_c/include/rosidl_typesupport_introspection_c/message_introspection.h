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

// Descriptor records through which generic code learns the members of a C message.
#ifndef ROSIDL_TYPESUPPORT_INTROSPECTION_C__MESSAGE_INTROSPECTION_H_
#define ROSIDL_TYPESUPPORT_INTROSPECTION_C__MESSAGE_INTROSPECTION_H_

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "rosidl_runtime_c/message_initialization.h"
#include "rosidl_runtime_c/message_type_support_struct.h"

/// Describes one member of a message.
typedef struct rosidl_typesupport_introspection_c__MessageMember_s
{
  /// Name of the member.
  const char * name_;
  /// Type id of the member, one of rosidl_typesupport_introspection_c_field_types.
  uint8_t type_id_;
  /// Upper bound of a bounded string member, else 0.
  size_t string_upper_bound_;
  /// Introspection handle of a nested message member, else null.
  const rosidl_message_type_support_t * members_;
  /// Whether the member is an array or sequence.
  bool is_array_;
  /// Length of a fixed array, or bound of a bounded sequence, else 0.
  size_t array_size_;
  /// Whether array_size_ is an upper bound rather than a fixed length.
  bool is_upper_bound_;
  /// Byte position of the member within the message structure.
  uint32_t offset_;
  /// The member's default value, else null.
  const void * default_value_;
  /// Array accessors, null for a single value.
  size_t (* size_function)(const void *);
  const void * (*get_const_function)(const void *, size_t index);
  void * (*get_function)(void *, size_t index);
  void (* fetch_function)(const void *, size_t index, void *);
  void (* assign_function)(void *, size_t index, const void *);
  bool (* resize_function)(void *, size_t size);
} rosidl_typesupport_introspection_c__MessageMember;

/// Describes one message type: its name, its members and how to prepare and release it.
typedef struct rosidl_typesupport_introspection_c__MessageMembers_s
{
  /// Namespace of the message, with "__" separators ("pkg__msg").
  const char * message_namespace_;
  /// Name of the message.
  const char * message_name_;
  /// Number of elements of members_.
  uint32_t member_count_;
  /// Size of the message structure in bytes.
  size_t size_of_;
  /// The member descriptors, member_count_ of them.
  const rosidl_typesupport_introspection_c__MessageMember * members_;
  /// Prepares message memory of size_of_ bytes.
  void (* init_function)(void *, enum rosidl_runtime_c__message_initialization);
  /// Releases what init_function prepared.
  void (* fini_function)(void *);
} rosidl_typesupport_introspection_c__MessageMembers;

#endif  // ROSIDL_TYPESUPPORT_INTROSPECTION_C__MESSAGE_INTROSPECTION_H_
