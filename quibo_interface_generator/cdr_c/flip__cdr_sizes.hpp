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

// Sizes of the one-octet CDR wire form of Flip, shared by its C and C++ CDR type supports.
#ifndef QUIBO_INTERFACE_GENERATOR__CDR_C__FLIP__CDR_SIZES_HPP_
#define QUIBO_INTERFACE_GENERATOR__CDR_C__FLIP__CDR_SIZES_HPP_

#include <fastcdr/Cdr.h>

#include <cstddef>
#include <cstdint>

#include "rosidl_typesupport_fastrtps_cpp/message_type_support.h"

namespace quibo_cdr
{

namespace
{

// Octets that a Flip adds at the given position: the padding that Fast-CDR gives for an item of
// one octet (none), plus that octet. Unsigned arithmetic wraps, so the difference holds even at
// the largest position.
size_t flip_serialized_size(size_t current_alignment)
{
  const size_t initial_alignment = current_alignment;
  const size_t item_size = sizeof(uint8_t);
  current_alignment += eprosima::fastcdr::Cdr::alignment(current_alignment, item_size) + item_size;
  return current_alignment - initial_alignment;
}

// Largest number of octets that a Flip adds at the given position, with both flags written: the
// one-octet member goes in without padding, then the plain flag tells whether the wire size equals
// the extent of Message up to the end of that member.
template<class Message>
size_t flip_max_serialized_size(bool & full_bounded, bool & is_plain, size_t current_alignment)
{
  const size_t initial_alignment = current_alignment;
  full_bounded = true;
  is_plain = true;
  const size_t last_member_size = sizeof(uint8_t);
  current_alignment += last_member_size;
  const size_t size = current_alignment - initial_alignment;
  if (is_plain) {
    is_plain = offsetof(Message, structure_needs_at_least_one_member) + last_member_size == size;
  }
  return size;
}

// The bounds code that a maximum-size callback stores: plain (tested first), bounded or unbounded.
char bounds_code(bool full_bounded, bool is_plain)
{
  if (is_plain) {
    return ROSIDL_TYPESUPPORT_FASTRTPS_PLAIN_TYPE;
  }
  return full_bounded ? ROSIDL_TYPESUPPORT_FASTRTPS_BOUNDED_TYPE :
         ROSIDL_TYPESUPPORT_FASTRTPS_UNBOUNDED_TYPE;
}

}  // namespace

}  // namespace quibo_cdr

#endif  // QUIBO_INTERFACE_GENERATOR__CDR_C__FLIP__CDR_SIZES_HPP_
