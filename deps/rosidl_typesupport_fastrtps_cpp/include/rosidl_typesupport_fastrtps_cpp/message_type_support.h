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

// The CDR callback record that a CDR type support handle points at, for C and C++ messages alike.
#ifndef ROSIDL_TYPESUPPORT_FASTRTPS_CPP__MESSAGE_TYPE_SUPPORT_H_
#define ROSIDL_TYPESUPPORT_FASTRTPS_CPP__MESSAGE_TYPE_SUPPORT_H_

#include <fastcdr/Cdr.h>

#include <cstddef>
#include <cstdint>

#include "rosidl_runtime_c/message_type_support_struct.h"

/// Bounds codes stored by the maximum-size callback.
/// The type's serialized size has no upper bound.
#define ROSIDL_TYPESUPPORT_FASTRTPS_UNBOUNDED_TYPE 0x00
/// The type's serialized size has an upper bound.
#define ROSIDL_TYPESUPPORT_FASTRTPS_BOUNDED_TYPE 0x01
/// The type is bounded and its memory image equals its wire form.
#define ROSIDL_TYPESUPPORT_FASTRTPS_PLAIN_TYPE 0x03
/// Defined where max_serialized_size takes the bounds code argument (char &) above; middlewares
/// test it to know which form of the callback they call.
#define ROSIDL_TYPESUPPORT_FASTRTPS_HAS_PLAIN_TYPES

/// What a middleware needs to write, read and size one message type through Fast-CDR streams.
typedef struct message_type_support_callbacks_t
{
  /// Namespace of the message, with "::" separators ("pkg::msg").
  const char * message_namespace_;
  /// Name of the message.
  const char * message_name_;
  /// Writes the message into the stream; false when it could not.
  bool (* cdr_serialize)(const void * untyped_ros_message, eprosima::fastcdr::Cdr & cdr);
  /// Reads the message from the stream; false when it could not.
  bool (* cdr_deserialize)(eprosima::fastcdr::Cdr & cdr, void * untyped_ros_message);
  /// Serialized size of the message at stream position 0, in octets.
  uint32_t (* get_serialized_size)(const void * untyped_ros_message);
  /// Largest serialized size at stream position 0; stores the bounds code into its argument.
  size_t (* max_serialized_size)(char & bounds_info);
} message_type_support_callbacks_t;

#endif  // ROSIDL_TYPESUPPORT_FASTRTPS_CPP__MESSAGE_TYPE_SUPPORT_H_
