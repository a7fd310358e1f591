// The field positions of the C introspection records as a C compiler lays them out, for the layout
// test to compare with its C++ view of the same headers; it also shows that the C headers compile
// as C.
#include <stddef.h>

#include "record_layout.h"
#include "rosidl_typesupport_introspection_c/field_types.h"
#include "rosidl_typesupport_introspection_c/identifier.h"
#include "rosidl_typesupport_introspection_c/message_introspection.h"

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
