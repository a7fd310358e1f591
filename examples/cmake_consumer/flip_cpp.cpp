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

// A C++ consumer: the Flip class of both packages, the type supports of quibo_turtlesim_controller
// found through its dispatch handle, and a Flip written to a CDR buffer through each.
#include <fastcdr/Cdr.h>
#include <fastcdr/FastBuffer.h>

#include <cstdio>
#include <cstring>

#include "rosidl_typesupport_fastrtps_cpp/identifier.hpp"
#include "rosidl_typesupport_fastrtps_cpp/message_type_support.h"
#include "rosidl_typesupport_introspection_cpp/identifier.hpp"
#include "rosidl_typesupport_introspection_cpp/message_introspection.hpp"

#include "quibo_msg/msg/detail/flip__rosidl_typesupport_fastrtps_cpp.hpp"
#include "quibo_msg/msg/flip.hpp"
#include "quibo_turtlesim_controller/msg/detail/flip__rosidl_typesupport_cpp.hpp"
#include "quibo_turtlesim_controller/msg/flip.hpp"

namespace
{

// Counts the checks that failed.
int failures = 0;

// Reports one check.
void check(bool condition, const char * what)
{
  std::printf("  %s %s\n", condition ? "ok  " : "FAIL", what);
  failures += condition ? 0 : 1;
}

// Writes a message through a CDR callback record into a buffer; returns the octets written.
size_t serialize(
  const message_type_support_callbacks_t * callbacks, const void * message,
  char (& octets)[8])
{
  eprosima::fastcdr::FastBuffer buffer(octets, sizeof(octets));
  eprosima::fastcdr::Cdr cdr(buffer);
  callbacks->cdr_serialize(message, cdr);
  return cdr.getSerializedDataLength();
}

}  // namespace

// Runs the checks; exit status 1 when one failed.
int main()
{
  std::printf("flip_cpp: quibo_turtlesim_controller and quibo_msg from C++\n");

  quibo_turtlesim_controller::msg::Flip flip;
  check(flip.structure_needs_at_least_one_member == 0, "Flip() holds 0");
  check(flip == quibo_turtlesim_controller::msg::Flip(), "Flip objects compare equal");

  // The dispatch handle leads to the C++ type supports, which it loads from the prefix.
  const rosidl_message_type_support_t * dispatch =
    rosidl_typesupport_cpp::get_message_type_support_handle<
    quibo_turtlesim_controller::msg::Flip>();
  const rosidl_message_type_support_t * cdr =
    dispatch->func(dispatch, rosidl_typesupport_fastrtps_cpp::typesupport_identifier);
  check(cdr != nullptr, "the dispatch finds the C++ CDR type support");
  if (cdr != nullptr) {
    const auto * callbacks = static_cast<const message_type_support_callbacks_t *>(cdr->data);
    char octets[8] = {};
    flip.structure_needs_at_least_one_member = 42;
    check(
      serialize(callbacks, &flip, octets) == 1 && octets[0] == 42,
      "its serialize callback writes the one octet");
  }
  const rosidl_message_type_support_t * introspection =
    dispatch->func(dispatch, rosidl_typesupport_introspection_cpp::typesupport_identifier);
  check(introspection != nullptr, "the dispatch finds the C++ introspection type support");
  if (introspection != nullptr) {
    const auto * members =
      static_cast<const rosidl_typesupport_introspection_cpp::MessageMembers *>(
      introspection->data);
    check(
      members->member_count_ == 1 &&
      std::strcmp(members->members_[0].name_, "structure_needs_at_least_one_member") == 0,
      "its record describes the one member");
  }

  // quibo_msg has no dispatch: its C++ CDR functions are called directly.
  quibo_msg::msg::Flip other;
  other.structure_needs_at_least_one_member = 7;
  char octets[8] = {};
  eprosima::fastcdr::FastBuffer buffer(octets, sizeof(octets));
  eprosima::fastcdr::Cdr stream(buffer);
  check(
    quibo_msg::msg::typesupport_fastrtps_cpp::cdr_serialize(other, stream) &&
    stream.getSerializedDataLength() == 1 && octets[0] == 7,
    "quibo_msg's cdr_serialize writes the one octet");

  std::printf("flip_cpp: %s\n", failures == 0 ? "all checks passed" : "some checks failed");
  return failures == 0 ? 0 : 1;
}
