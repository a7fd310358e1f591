// The field positions of the C records as a C compiler lays them out, for the layout test to
// compare with its C++ view of the same headers; it also shows that the C headers compile as C.
#include <stddef.h>

#include "layout_table.h"
#include "rosidl_typesupport_c/type_support_map.h"
#include "rosidl_typesupport_fastrtps_c/identifier.h"
#include "rosidl_typesupport_introspection_c/field_types.h"
#include "rosidl_typesupport_introspection_c/identifier.h"
#include "rosidl_typesupport_introspection_c/message_introspection.h"

#define C_FIELD(type, field) {#type "." #field, offsetof(type, field), sizeof(((type *)0)->field)}

typedef rosidl_typesupport_introspection_c__MessageMember Member;
typedef rosidl_typesupport_introspection_c__MessageMembers Members;

static const quibo_field_layout c_fields[] = {
  C_FIELD(Member, name_), C_FIELD(Member, type_id_), C_FIELD(Member, string_upper_bound_),
  C_FIELD(Member, members_), C_FIELD(Member, is_array_), C_FIELD(Member, array_size_),
  C_FIELD(Member, is_upper_bound_), C_FIELD(Member, offset_), C_FIELD(Member, default_value_),
  C_FIELD(Member, size_function), C_FIELD(Member, get_const_function),
  C_FIELD(Member, get_function), C_FIELD(Member, fetch_function),
  C_FIELD(Member, assign_function), C_FIELD(Member, resize_function),
  {"Member", 0, sizeof(Member)},
  C_FIELD(Members, message_namespace_), C_FIELD(Members, message_name_),
  C_FIELD(Members, member_count_), C_FIELD(Members, size_of_), C_FIELD(Members, members_),
  C_FIELD(Members, init_function), C_FIELD(Members, fini_function),
  {"Members", 0, sizeof(Members)},
  C_FIELD(type_support_map_t, size), C_FIELD(type_support_map_t, package_name),
  C_FIELD(type_support_map_t, typesupport_identifier), C_FIELD(type_support_map_t, symbol_name),
  C_FIELD(type_support_map_t, data),
  {"type_support_map_t", 0, sizeof(type_support_map_t)},
};

const quibo_field_layout * quibo_c_field_layouts(size_t * count)
{
  *count = sizeof(c_fields) / sizeof(c_fields[0]);
  return c_fields;
}
