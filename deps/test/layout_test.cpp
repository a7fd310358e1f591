// Tests that the dependency layer's identifiers, constants and records are those that type support
// libraries built against the real packages expect: texts, values, field types, offsets and sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "layout_table.h"
#include "rosidl_runtime_cpp/message_initialization.hpp"
#include "rosidl_typesupport_c/type_support_map.h"
#include "rosidl_typesupport_cpp/identifier.hpp"
#include "rosidl_typesupport_fastrtps_c/identifier.h"
#include "rosidl_typesupport_fastrtps_cpp/identifier.hpp"
#include "rosidl_typesupport_fastrtps_cpp/message_type_support.h"
#include "rosidl_typesupport_introspection_c/field_types.h"
#include "rosidl_typesupport_introspection_c/identifier.h"
#include "rosidl_typesupport_introspection_c/message_introspection.h"
#include "rosidl_typesupport_introspection_cpp/field_types.hpp"
#include "rosidl_typesupport_introspection_cpp/identifier.hpp"
#include "rosidl_typesupport_introspection_cpp/message_introspection.hpp"

namespace
{

using CMember = rosidl_typesupport_introspection_c__MessageMember;
using CMembers = rosidl_typesupport_introspection_c__MessageMembers;
using CppMember = rosidl_typesupport_introspection_cpp::MessageMember;
using CppMembers = rosidl_typesupport_introspection_cpp::MessageMembers;
using Callbacks = message_type_support_callbacks_t;
using Cdr = eprosima::fastcdr::Cdr;

// ---- Field types as declared ----------------------------------------------------------------

#define FIELD_TYPE(record, field, type) \
  static_assert(std::is_same_v<decltype(record::field), type>, #record "." #field)

// Checks every field of one member record, C or C++ alike.
#define MEMBER_FIELD_TYPES(record) \
  FIELD_TYPE(record, name_, const char *); \
  FIELD_TYPE(record, type_id_, uint8_t); \
  FIELD_TYPE(record, string_upper_bound_, size_t); \
  FIELD_TYPE(record, members_, const rosidl_message_type_support_t *); \
  FIELD_TYPE(record, is_array_, bool); \
  FIELD_TYPE(record, array_size_, size_t); \
  FIELD_TYPE(record, is_upper_bound_, bool); \
  FIELD_TYPE(record, offset_, uint32_t); \
  FIELD_TYPE(record, default_value_, const void *); \
  FIELD_TYPE(record, size_function, size_t (*)(const void *)); \
  FIELD_TYPE(record, get_const_function, const void * (*)(const void *, size_t)); \
  FIELD_TYPE(record, get_function, void * (*)(void *, size_t)); \
  FIELD_TYPE(record, fetch_function, void (*)(const void *, size_t, void *)); \
  FIELD_TYPE(record, assign_function, void (*)(void *, size_t, const void *)); \
  FIELD_TYPE(record, resize_function, bool (*)(void *, size_t))

// Each line expands to one static_assert per field, so a changed field type stops the build and
// the message names the record and field. The same macro fits both records because members_ points
// at rosidl_message_type_support_t in C and C++ alike.
MEMBER_FIELD_TYPES(CMember);
MEMBER_FIELD_TYPES(CppMember);

// Checks the fields of one members record but its init function, whose mode type differs.
#define MEMBERS_FIELD_TYPES(record, member) \
  FIELD_TYPE(record, message_namespace_, const char *); \
  FIELD_TYPE(record, message_name_, const char *); \
  FIELD_TYPE(record, member_count_, uint32_t); \
  FIELD_TYPE(record, size_of_, size_t); \
  FIELD_TYPE(record, members_, const member *); \
  FIELD_TYPE(record, fini_function, void (*)(void *))

// The second argument is the element type that members_ must point at, so each language's record
// is tied to its own member record.
MEMBERS_FIELD_TYPES(CMembers, CMember);
// The comma in the function type sits inside parentheses, so the preprocessor still passes the
// whole type as one macro argument.
FIELD_TYPE(CMembers, init_function, void (*)(void *, enum rosidl_runtime_c__message_initialization));
MEMBERS_FIELD_TYPES(CppMembers, CppMember);
FIELD_TYPE(CppMembers, init_function, void (*)(void *, rosidl_runtime_cpp::MessageInitialization));

FIELD_TYPE(Callbacks, message_namespace_, const char *);
FIELD_TYPE(Callbacks, message_name_, const char *);
// The stream is a C++ reference here and is the second parameter, while cdr_deserialize takes it
// first. A swapped order or a pointer in place of the reference fails the comparison.
FIELD_TYPE(Callbacks, cdr_serialize, bool (*)(const void *, Cdr &));
FIELD_TYPE(Callbacks, cdr_deserialize, bool (*)(Cdr &, void *));
FIELD_TYPE(Callbacks, get_serialized_size, uint32_t (*)(const void *));
FIELD_TYPE(Callbacks, max_serialized_size, size_t (*)(char &));

// decltype of a member keeps its top-level const, so the const is part of the check: a plain
// size_t field would not compile here.
FIELD_TYPE(type_support_map_t, size, const size_t);
FIELD_TYPE(type_support_map_t, package_name, const char *);
// The inner const matters too: the field points at an array of pointers that may not be changed
// through it, which is a different type from const char **.
FIELD_TYPE(type_support_map_t, typesupport_identifier, const char * const *);
FIELD_TYPE(type_support_map_t, symbol_name, const char * const *);
FIELD_TYPE(type_support_map_t, data, void **);

// ---- Field positions --------------------------------------------------------------------------

// What a field holds; its size and alignment are those of the target's C type for it.
enum class Kind { Pointer, Function, Size, U8, Bool, U32 };

// A field and its kind, as the record declares it.
struct Field
{
  // The bare field name; natural_layout puts the record name and a dot before it to form the key
  // that the measured rows use.
  const char * name;
  Kind kind;
};

// The target's size and natural alignment of a kind. (No kind is a 64-bit integer or a double,
// which i386 aligns to 4 inside records but to 8 by alignof.)
std::pair<size_t, size_t> size_and_alignment(Kind kind)
{
  // Sizes come from sizeof and alignof and not from fixed numbers, so the expected layout follows
  // the target: a pointer gives {8, 8} on a usual 64-bit target and {4, 4} on i386.
  switch (kind) {
    case Kind::Pointer: return {sizeof(const void *), alignof(const void *)};
    case Kind::Function: return {sizeof(void (*)()), alignof(void (*)())};
    case Kind::Size: return {sizeof(size_t), alignof(size_t)};
    case Kind::U8: return {sizeof(uint8_t), alignof(uint8_t)};
    case Kind::Bool: return {sizeof(bool), alignof(bool)};
    case Kind::U32: return {sizeof(uint32_t), alignof(uint32_t)};
  }
  // None of the listed kinds gets here. A new Kind needs its own case above, because the alignment
  // of 0 returned here would make aligned() divide by zero.
  return {0, 0};
}

// Rounds offset up to a multiple of alignment.
size_t aligned(size_t offset, size_t alignment)
{
  // Integer division drops the remainder after the addition has pushed any unaligned offset past
  // the next multiple. With alignment 8, offset 9 gives 16 / 8 * 8 = 16, and offset 16 gives 23 /
  // 8 * 8 = 16, so an aligned offset stays put. The alignment must not be zero.
  return (offset + alignment - 1) / alignment * alignment;
}

using Declared = std::map<std::string, std::pair<size_t, size_t>>;

// Offset and size of every field of a record whose fields are given in declaration order, as the
// target's C compiler lays them out (natural alignment), by "Record.field"; "Record" alone gives
// the size of the whole record, padded to its strictest field's alignment.
Declared natural_layout(const std::string & record, const std::vector<Field> & fields)
{
  Declared layout;
  // The first byte after the fields placed so far, before any padding for the next one.
  size_t offset = 0;
  // Starts at 1, the weakest alignment, so that the final rounding is valid even when the field
  // list is empty.
  size_t record_alignment = 1;
  for (const Field & field : fields) {
    const auto [size, alignment] = size_and_alignment(field.kind);
    // Padding goes in before the field is recorded. In Member on a 64-bit target, type_id_ takes
    // byte 8, which leaves offset at 9, and string_upper_bound_ with alignment 8 then moves to 16.
    // Likewise is_upper_bound_ at 48 leaves 49, and offset_ with alignment 4 lands at 52.
    offset = aligned(offset, alignment);
    layout[record + "." + field.name] = {offset, size};
    offset += size;
    record_alignment = std::max(record_alignment, alignment);
  }
  // Rounding the end gives the tail padding that keeps the next element of an array aligned: a
  // pointer followed by one uint8_t ends at 9 and counts as 16. The key has no dot, so it cannot
  // clash with a field's key.
  layout[record] = {0, aligned(offset, record_alignment)};
  return layout;
}

// Every record's fields in declaration order, as the real packages declare them.
Declared declared_layout()
{
  Declared declared;
  // The field order in these lists is what fixes the offsets, so a field must be listed where its
  // record declares it. The Member and Members lists serve both the C and the C++ records, which
  // are expected to have one common layout.
  for (const Declared & record : {
      natural_layout("Member", {
        {"name_", Kind::Pointer}, {"type_id_", Kind::U8}, {"string_upper_bound_", Kind::Size},
        {"members_", Kind::Pointer}, {"is_array_", Kind::Bool}, {"array_size_", Kind::Size},
        {"is_upper_bound_", Kind::Bool}, {"offset_", Kind::U32},
        {"default_value_", Kind::Pointer}, {"size_function", Kind::Function},
        {"get_const_function", Kind::Function}, {"get_function", Kind::Function},
        {"fetch_function", Kind::Function}, {"assign_function", Kind::Function},
        {"resize_function", Kind::Function}}),
      natural_layout("Members", {
        {"message_namespace_", Kind::Pointer}, {"message_name_", Kind::Pointer},
        {"member_count_", Kind::U32}, {"size_of_", Kind::Size}, {"members_", Kind::Pointer},
        {"init_function", Kind::Function}, {"fini_function", Kind::Function}}),
      natural_layout("type_support_map_t", {
        {"size", Kind::Size}, {"package_name", Kind::Pointer},
        {"typesupport_identifier", Kind::Pointer}, {"symbol_name", Kind::Pointer},
        {"data", Kind::Pointer}}),
      natural_layout("Callbacks", {
        {"message_namespace_", Kind::Pointer}, {"message_name_", Kind::Pointer},
        {"cdr_serialize", Kind::Function}, {"cdr_deserialize", Kind::Function},
        {"get_serialized_size", Kind::Function}, {"max_serialized_size", Kind::Function}}),
    })
  {
    // Keys begin with the record's name, so the merged records do not collide. A repeated key
    // would keep its first entry, since insert does not overwrite.
    declared.insert(record.begin(), record.end());
  }
  return declared;
}

// Built once during static initialization, before main starts the tests, and only read afterwards
// by expect_declared.
const Declared kDeclared = declared_layout();

// The name is passed apart from the type so that CMember and CppMember can both give rows called
// "Member.name_" and so on, which match the keys in kDeclared.
#define FIELD(name, record, field) \
  quibo_field_layout{name "." #field, offsetof(record, field), sizeof(record::field)}
#define RECORD(name, record) quibo_field_layout{name, 0, sizeof(record)}

// The rows of both member records under the names "Member" and "Members".
template<typename Member, typename Members>
std::vector<quibo_field_layout> introspection_rows()
{
  // These names must equal the ones in the C table, where they come from the typedefs Member and
  // Members. The order of rows does not affect the checks, as each row is looked up by name.
  return {
    FIELD("Member", Member, name_), FIELD("Member", Member, type_id_),
    FIELD("Member", Member, string_upper_bound_), FIELD("Member", Member, members_),
    FIELD("Member", Member, is_array_), FIELD("Member", Member, array_size_),
    FIELD("Member", Member, is_upper_bound_), FIELD("Member", Member, offset_),
    FIELD("Member", Member, default_value_), FIELD("Member", Member, size_function),
    FIELD("Member", Member, get_const_function), FIELD("Member", Member, get_function),
    FIELD("Member", Member, fetch_function), FIELD("Member", Member, assign_function),
    FIELD("Member", Member, resize_function), RECORD("Member", Member),
    FIELD("Members", Members, message_namespace_), FIELD("Members", Members, message_name_),
    FIELD("Members", Members, member_count_), FIELD("Members", Members, size_of_),
    FIELD("Members", Members, members_), FIELD("Members", Members, init_function),
    FIELD("Members", Members, fini_function), RECORD("Members", Members),
  };
}

// Checks each row, measured as the view tells, against the declared offset and size of its field.
void expect_declared(const char * view, const std::vector<quibo_field_layout> & rows)
{
  // The rows decide what gets compared: a field is checked in a view only if that view has a row
  // for it.
  for (const quibo_field_layout & row : rows) {
    const auto declared = kDeclared.find(row.name);
    // A failed ASSERT returns from this function alone, which avoids reading through the end
    // iterator. The remaining rows of this view are skipped, but the calling test goes on to its
    // next view.
    ASSERT_NE(declared, kDeclared.end()) << view << ": " << row.name;
    // The first number of the pair is the offset and the second the size. EXPECT carries on after
    // a mismatch, so one inserted field shows up with every later field that it shifts.
    EXPECT_EQ(row.offset, declared->second.first) << view << ": " << row.name;
    EXPECT_EQ(row.size, declared->second.second) << view << ": " << row.name;
  }
}

// Measures the C records twice, once with offsetof in this C++ file and once in the table compiled
// as C, and holds both to the same computed layout. Comparing the two views only with each other
// would miss a change that moves a field in both.
TEST(DependencyLayer, RecordsHaveTheDeclaredLayout)
{
  // Kept apart from introspection_rows because that template is also used for the C++ records,
  // which have no type support map beside them.
  std::vector<quibo_field_layout> map_rows = {
    FIELD("type_support_map_t", type_support_map_t, size),
    FIELD("type_support_map_t", type_support_map_t, package_name),
    FIELD("type_support_map_t", type_support_map_t, typesupport_identifier),
    FIELD("type_support_map_t", type_support_map_t, symbol_name),
    FIELD("type_support_map_t", type_support_map_t, data),
    RECORD("type_support_map_t", type_support_map_t),
  };
  std::vector<quibo_field_layout> c_rows = introspection_rows<CMember, CMembers>();
  // After this the C view has 30 rows: 16 for Member, 8 for Members and 6 for the map, each count
  // including the row for the whole record.
  c_rows.insert(c_rows.end(), map_rows.begin(), map_rows.end());
  size_t c_count = 0;
  // The call sets c_count and returns a pointer to a static array in the C file, so there is
  // nothing to free.
  const quibo_field_layout * c_compiled = quibo_c_field_layouts(&c_count);

  expect_declared("C records as C++ sees them", c_rows);
  // The braces build a vector from the pointer range, copying c_count rows starting at c_compiled.
  expect_declared("C records as C sees them", {c_compiled, c_compiled + c_count});
  // The checks by name pass over a row that is absent, so the equal count shows when a field was
  // added to one of the two tables and not to the other.
  EXPECT_EQ(c_count, c_rows.size());
  expect_declared("C++ introspection records", introspection_rows<CppMember, CppMembers>());
  // This record is measured only from C++, since its callbacks take C++ references and the C table
  // has no rows for it.
  expect_declared("CDR callbacks", {
    FIELD("Callbacks", Callbacks, message_namespace_),
    FIELD("Callbacks", Callbacks, message_name_),
    FIELD("Callbacks", Callbacks, cdr_serialize),
    FIELD("Callbacks", Callbacks, cdr_deserialize),
    FIELD("Callbacks", Callbacks, get_serialized_size),
    FIELD("Callbacks", Callbacks, max_serialized_size),
    RECORD("Callbacks", Callbacks),
  });
}

// ---- Identifiers and constants ----------------------------------------------------------------

TEST(DependencyLayer, IdentifiersHaveTheirTexts)
{
  // Each pair holds the identifier as the library defines it and then the text it must have.
  const std::pair<const char *, const char *> cases[] = {
    {rosidl_typesupport_fastrtps_c__identifier, "rosidl_typesupport_fastrtps_c"},
    {rosidl_typesupport_fastrtps_cpp::typesupport_identifier, "rosidl_typesupport_fastrtps_cpp"},
    {rosidl_typesupport_introspection_c__identifier, "rosidl_typesupport_introspection_c"},
    {rosidl_typesupport_introspection_cpp::typesupport_identifier,
      "rosidl_typesupport_introspection_cpp"},
    {rosidl_typesupport_cpp::typesupport_identifier, "rosidl_typesupport_cpp"},
  };
  for (const auto & [identifier, text] : cases) {
    // A null identifier ends the test here, and the expected text in the message tells which one
    // it was.
    ASSERT_NE(identifier, nullptr) << text;
    EXPECT_STREQ(identifier, text);
  }
}

TEST(DependencyLayer, ConstantsHaveTheirValues)
{
  namespace cpp = rosidl_typesupport_introspection_cpp;
  // The int fields widen the uint8_t ids, so a failed comparison prints plain numbers and not
  // characters.
  struct Case
  {
    const char * name;
    int c_value;
    int cpp_value;
    int expected;
  };
  // The C++ constants are defined from the C ones, so the two would still agree after a wrong edit
  // to the C header. The numbers written out in the last column catch that.
  const Case type_ids[] = {
    {"FLOAT", rosidl_typesupport_introspection_c__ROS_TYPE_FLOAT, cpp::ROS_TYPE_FLOAT, 1},
    {"DOUBLE", rosidl_typesupport_introspection_c__ROS_TYPE_DOUBLE, cpp::ROS_TYPE_DOUBLE, 2},
    {"LONG_DOUBLE", rosidl_typesupport_introspection_c__ROS_TYPE_LONG_DOUBLE,
      cpp::ROS_TYPE_LONG_DOUBLE, 3},
    {"CHAR", rosidl_typesupport_introspection_c__ROS_TYPE_CHAR, cpp::ROS_TYPE_CHAR, 4},
    {"WCHAR", rosidl_typesupport_introspection_c__ROS_TYPE_WCHAR, cpp::ROS_TYPE_WCHAR, 5},
    {"BOOLEAN", rosidl_typesupport_introspection_c__ROS_TYPE_BOOLEAN, cpp::ROS_TYPE_BOOLEAN, 6},
    {"OCTET", rosidl_typesupport_introspection_c__ROS_TYPE_OCTET, cpp::ROS_TYPE_OCTET, 7},
    {"UINT8", rosidl_typesupport_introspection_c__ROS_TYPE_UINT8, cpp::ROS_TYPE_UINT8, 8},
    {"INT8", rosidl_typesupport_introspection_c__ROS_TYPE_INT8, cpp::ROS_TYPE_INT8, 9},
    {"UINT16", rosidl_typesupport_introspection_c__ROS_TYPE_UINT16, cpp::ROS_TYPE_UINT16, 10},
    {"INT16", rosidl_typesupport_introspection_c__ROS_TYPE_INT16, cpp::ROS_TYPE_INT16, 11},
    {"UINT32", rosidl_typesupport_introspection_c__ROS_TYPE_UINT32, cpp::ROS_TYPE_UINT32, 12},
    {"INT32", rosidl_typesupport_introspection_c__ROS_TYPE_INT32, cpp::ROS_TYPE_INT32, 13},
    {"UINT64", rosidl_typesupport_introspection_c__ROS_TYPE_UINT64, cpp::ROS_TYPE_UINT64, 14},
    {"INT64", rosidl_typesupport_introspection_c__ROS_TYPE_INT64, cpp::ROS_TYPE_INT64, 15},
    {"STRING", rosidl_typesupport_introspection_c__ROS_TYPE_STRING, cpp::ROS_TYPE_STRING, 16},
    {"WSTRING", rosidl_typesupport_introspection_c__ROS_TYPE_WSTRING, cpp::ROS_TYPE_WSTRING, 17},
    {"MESSAGE", rosidl_typesupport_introspection_c__ROS_TYPE_MESSAGE, cpp::ROS_TYPE_MESSAGE, 18},
  };
  for (const Case & c : type_ids) {
    // C and C++ values are checked separately, so a failure shows which side is off, and the loop
    // still covers the other ids.
    EXPECT_EQ(c.c_value, c.expected) << c.name;
    EXPECT_EQ(c.cpp_value, c.expected) << c.name;
  }
  // The table above converts every id to int and so cannot see the declared type; this checks it
  // for one constant, const included.
  static_assert(std::is_same_v<decltype(cpp::ROS_TYPE_UINT8), const uint8_t>);

  // The expected values are 0, 1 and 3, with no 2 between them, so they must not be renumbered as
  // a running count.
  EXPECT_EQ(ROSIDL_TYPESUPPORT_FASTRTPS_UNBOUNDED_TYPE, 0);
  EXPECT_EQ(ROSIDL_TYPESUPPORT_FASTRTPS_BOUNDED_TYPE, 1);
  EXPECT_EQ(ROSIDL_TYPESUPPORT_FASTRTPS_PLAIN_TYPE, 3);
}

}  // namespace
