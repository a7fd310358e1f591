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

// The field positions of the C introspection records as a C compiler lays them out, for the layout
// test to compare with its C++ view of the same headers; it also shows that the C headers compile
// as C.
#include <stddef.h>

#include "quibo_layout/record_layout.h"
#include "rosidl_typesupport_introspection_c/field_types.h"
#include "rosidl_typesupport_introspection_c/identifier.h"
#include "rosidl_typesupport_introspection_c/message_introspection.h"
#include "rosidl_typesupport_introspection_c/service_introspection.h"

typedef rosidl_typesupport_introspection_c__MessageMember Member;
typedef rosidl_typesupport_introspection_c__MessageMembers Members;

static const quibo_field_layout c_fields[] = {
  QUIBO_C_FIELD("Member", Member, name_), QUIBO_C_FIELD("Member", Member, type_id_),
  QUIBO_C_FIELD("Member", Member, string_upper_bound_), QUIBO_C_FIELD("Member", Member, members_),
  QUIBO_C_FIELD("Member", Member, is_array_), QUIBO_C_FIELD("Member", Member, array_size_),
  QUIBO_C_FIELD("Member", Member, is_upper_bound_), QUIBO_C_FIELD("Member", Member, offset_),
  QUIBO_C_FIELD("Member", Member, default_value_),
  QUIBO_C_FIELD("Member", Member, size_function),
  QUIBO_C_FIELD("Member", Member, get_const_function),
  QUIBO_C_FIELD("Member", Member, get_function), QUIBO_C_FIELD("Member", Member, fetch_function),
  QUIBO_C_FIELD("Member", Member, assign_function),
  QUIBO_C_FIELD("Member", Member, resize_function),
  {"Member", 0, sizeof(Member)},
  QUIBO_C_FIELD("Members", Members, message_namespace_),
  QUIBO_C_FIELD("Members", Members, message_name_),
  QUIBO_C_FIELD("Members", Members, member_count_), QUIBO_C_FIELD("Members", Members, size_of_),
  QUIBO_C_FIELD("Members", Members, members_), QUIBO_C_FIELD("Members", Members, init_function),
  QUIBO_C_FIELD("Members", Members, fini_function),
  {"Members", 0, sizeof(Members)},
};

const quibo_field_layout * quibo_c_field_layouts(size_t * count)
{
  *count = sizeof(c_fields) / sizeof(c_fields[0]);
  return c_fields;
}
