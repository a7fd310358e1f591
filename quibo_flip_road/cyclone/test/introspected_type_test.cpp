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

// Tests of the generic Cyclone DDS type code: members records written here by hand become topic
// descriptors whose ops Cyclone's CDR engine runs as XCDR1, kinds it cannot address are refused
// by name, and the packages' own introspection libraries are found by file and symbol name.
#include <gtest/gtest.h>

#include <dds/dds.h>
#include <dds/ddsi/ddsi_serdata.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "rosidl_typesupport_introspection_c/field_types.h"
#include "rosidl_typesupport_introspection_c/identifier.h"

#include "introspected_type.hpp"
#include "program.hpp"
#include "session.hpp"
#include "test_domain.hpp"

namespace
{

using quibo_demo::cyclone::IntrospectedType;
using Member = rosidl_typesupport_introspection_c__MessageMember;
using Members = rosidl_typesupport_introspection_c__MessageMembers;

// The data-field instruction as a plain number, to be combined with codes of other enumerations.
constexpr uint32_t kAdr = DDS_OP_ADR;

// ---------------------------------------------------------------------------------------------
// Hand-written records

// Counts the calls of the records' init function, which writes nothing.
int init_calls = 0;

// An init function that leaves the memory as it finds it, as Flip's does.
void init_nothing(void *, enum rosidl_runtime_c__message_initialization)
{
  ++init_calls;
}

// A fini function with nothing to release.
void fini_nothing(void * memory)
{
  (void)memory;
}

// A member record with the fields that the type code reads.
Member member(
  const char * name, uint8_t type_id, size_t offset, bool is_array = false,
  size_t array_size = 0, bool is_upper_bound = false,
  const rosidl_message_type_support_t * nested = nullptr)
{
  Member record{};
  record.name_ = name;
  record.type_id_ = type_id;
  record.offset_ = static_cast<uint32_t>(offset);
  record.is_array_ = is_array;
  record.array_size_ = array_size;
  record.is_upper_bound_ = is_upper_bound;
  record.members_ = nested;
  return record;
}

// A members record of "test_pkg__msg" over the given members.
Members record(const char * name, size_t size_of, const std::vector<Member> & members)
{
  return Members{"test_pkg__msg", name, static_cast<uint32_t>(members.size()), size_of,
    members.data(), init_nothing, fini_nothing};
}

// A C introspection handle around a record, as a nested member points at it.
rosidl_message_type_support_t handle_of(const Members & members)
{
  return rosidl_message_type_support_t{rosidl_typesupport_introspection_c__identifier, &members,
    nullptr};
}

struct Mixed
{
  bool flag;
  int16_t small;
  float ratio;
  double precise;
  uint64_t big;
  int8_t trio[3];
};

const std::vector<Member> mixed_members = {
  member("flag", rosidl_typesupport_introspection_c__ROS_TYPE_BOOLEAN, offsetof(Mixed, flag)),
  member("small", rosidl_typesupport_introspection_c__ROS_TYPE_INT16, offsetof(Mixed, small)),
  member("ratio", rosidl_typesupport_introspection_c__ROS_TYPE_FLOAT, offsetof(Mixed, ratio)),
  member(
    "precise", rosidl_typesupport_introspection_c__ROS_TYPE_DOUBLE,
    offsetof(Mixed, precise)),
  member("big", rosidl_typesupport_introspection_c__ROS_TYPE_UINT64, offsetof(Mixed, big)),
  member(
    "trio", rosidl_typesupport_introspection_c__ROS_TYPE_INT8, offsetof(Mixed, trio), true,
    3),
};

struct Inner
{
  int32_t x;
  uint8_t y;
};

struct Outer
{
  uint8_t a;
  Inner b;
  Inner c[2];
};

const std::vector<Member> inner_members = {
  member("x", rosidl_typesupport_introspection_c__ROS_TYPE_INT32, offsetof(Inner, x)),
  member("y", rosidl_typesupport_introspection_c__ROS_TYPE_UINT8, offsetof(Inner, y)),
};
const Members inner = record("Inner", sizeof(Inner), inner_members);
const rosidl_message_type_support_t inner_handle = handle_of(inner);

// ---------------------------------------------------------------------------------------------
// Record -> descriptor

// One record and the descriptor expected of it.
struct DescriptorCase
{
  const char * what;
  Members members;
  std::vector<uint32_t> ops;
  uint32_t alignment;
  const char * type_name;
};

// Each member becomes one ADR at its offset (nested ones at the nested offsets), flagged as
// signed or floating point; the descriptor carries the record's size, no key and XCDR1 only.
TEST(IntrospectedTypeDescriptor, OpsFollowTheMembers)
{
  const std::vector<Member> flip = {
    member(
      "structure_needs_at_least_one_member",
      rosidl_typesupport_introspection_c__ROS_TYPE_UINT8, 0)};
  const std::vector<Member> outer = {
    member("a", rosidl_typesupport_introspection_c__ROS_TYPE_UINT8, offsetof(Outer, a)),
    member(
      "b", rosidl_typesupport_introspection_c__ROS_TYPE_MESSAGE, offsetof(Outer, b), false,
      0, false, &inner_handle),
    member(
      "c", rosidl_typesupport_introspection_c__ROS_TYPE_MESSAGE, offsetof(Outer, c), true, 2,
      false, &inner_handle),
  };
  const uint32_t i32 = kAdr | DDS_OP_TYPE_4BY | DDS_OP_FLAG_SGN;
  const uint32_t u8 = kAdr | DDS_OP_TYPE_1BY;
  const DescriptorCase cases[] = {
    {"one octet, as Flip", record("Flip", 1, flip), {u8, 0, DDS_OP_RTS}, 1,
      "test_pkg::msg::dds_::Flip_"},
    {"every primitive width", record("Mixed", sizeof(Mixed), mixed_members), {
        kAdr | DDS_OP_TYPE_BLN, offsetof(Mixed, flag),
        kAdr | DDS_OP_TYPE_2BY | DDS_OP_FLAG_SGN, offsetof(Mixed, small),
        kAdr | DDS_OP_TYPE_4BY | DDS_OP_FLAG_FP, offsetof(Mixed, ratio),
        kAdr | DDS_OP_TYPE_8BY | DDS_OP_FLAG_FP, offsetof(Mixed, precise),
        kAdr | DDS_OP_TYPE_8BY, offsetof(Mixed, big),
        kAdr | DDS_OP_TYPE_ARR | DDS_OP_SUBTYPE_1BY | DDS_OP_FLAG_SGN, offsetof(Mixed, trio),
        3,
        DDS_OP_RTS}, 8, "test_pkg::msg::dds_::Mixed_"},
    {"nested message and an array of them", record("Outer", sizeof(Outer), outer), {
        u8, offsetof(Outer, a),
        i32, offsetof(Outer, b) + offsetof(Inner, x), u8, offsetof(Outer, b) + offsetof(Inner, y),
        i32, offsetof(Outer, c) + offsetof(Inner, x), u8, offsetof(Outer, c) + offsetof(Inner, y),
        i32, offsetof(Outer, c) + sizeof(Inner) + offsetof(Inner, x),
        u8, offsetof(Outer, c) + sizeof(Inner) + offsetof(Inner, y),
        DDS_OP_RTS}, 4, "test_pkg::msg::dds_::Outer_"},
  };
  for (const DescriptorCase & expected : cases) {
    IntrospectedType type;
    std::string error;
    ASSERT_TRUE(type.build(expected.members, error)) << expected.what << ": " << error;
    EXPECT_EQ(type.ops(), expected.ops) << expected.what;
    const dds_topic_descriptor_t & descriptor = *type.descriptor();
    EXPECT_EQ(descriptor.m_size, expected.members.size_of_) << expected.what;
    EXPECT_EQ(descriptor.m_align, expected.alignment) << expected.what;
    EXPECT_STREQ(descriptor.m_typename, expected.type_name) << expected.what;
    EXPECT_EQ(descriptor.m_nkeys, 0u) << expected.what;
    EXPECT_EQ(descriptor.m_ops, type.ops().data()) << expected.what;
    EXPECT_EQ(descriptor.restrict_data_representation, DDS_DATA_REPRESENTATION_FLAG_XCDR1) <<
      expected.what;
  }
}

// The type name puts "::" for every "__" of the namespace and "dds_::" before the name.
TEST(IntrospectedTypeDescriptor, TypeNameAsRos2MiddlewaresFormIt)
{
  const std::vector<Member> one = {
    member("m", rosidl_typesupport_introspection_c__ROS_TYPE_UINT8, 0)};
  Members members = record("Flip", 1, one);
  members.message_namespace_ = "quibo_turtlesim_controller__msg";
  EXPECT_EQ(
    quibo_demo::cyclone::dds_type_name(members),
    "quibo_turtlesim_controller::msg::dds_::Flip_");
  members.message_namespace_ = "";
  EXPECT_EQ(quibo_demo::cyclone::dds_type_name(members), "dds_::Flip_");
}

// ---------------------------------------------------------------------------------------------
// Refused records

// A record that must be refused, and what the reason must say.
struct RefusalCase
{
  Members members;
  const char * reason;
};

// Kinds whose C form Cyclone's ops cannot address, and faulty records, are refused with the
// member's path and the cause.
TEST(IntrospectedTypeDescriptor, RefusesWhatItCannotDescribe)
{
  const rosidl_message_type_support_t foreign{"rosidl_typesupport_fastrtps_c", &inner, nullptr};
  const std::vector<Member> string = {
    member("name", rosidl_typesupport_introspection_c__ROS_TYPE_STRING, 0)};
  const std::vector<Member> wstring = {
    member("name", rosidl_typesupport_introspection_c__ROS_TYPE_WSTRING, 0)};
  const std::vector<Member> wchar = {
    member("letter", rosidl_typesupport_introspection_c__ROS_TYPE_WCHAR, 0)};
  const std::vector<Member> long_double = {
    member("huge", rosidl_typesupport_introspection_c__ROS_TYPE_LONG_DOUBLE, 0)};
  const std::vector<Member> sequence = {
    member("data", rosidl_typesupport_introspection_c__ROS_TYPE_UINT8, 0, true, 0)};
  const std::vector<Member> bounded = {
    member("data", rosidl_typesupport_introspection_c__ROS_TYPE_UINT8, 0, true, 4, true)};
  const std::vector<Member> message_sequence = {
    member(
      "items", rosidl_typesupport_introspection_c__ROS_TYPE_MESSAGE, 0, true, 0, false,
      &inner_handle)};
  const std::vector<Member> no_handle = {
    member("inner", rosidl_typesupport_introspection_c__ROS_TYPE_MESSAGE, 0)};
  const std::vector<Member> foreign_handle = {
    member(
      "inner", rosidl_typesupport_introspection_c__ROS_TYPE_MESSAGE, 0, false, 0, false,
      &foreign)};
  const std::vector<Member> unknown = {member("odd", 99, 0)};
  const std::vector<Member> outside = {
    member("late", rosidl_typesupport_introspection_c__ROS_TYPE_UINT32, 4)};
  const std::vector<Member> array_outside = {
    member("row", rosidl_typesupport_introspection_c__ROS_TYPE_UINT16, 0, true, 3)};
  const std::vector<Member> fine = {
    member("m", rosidl_typesupport_introspection_c__ROS_TYPE_UINT8, 0)};
  Members no_init = record("NoInit", 1, fine);
  no_init.init_function = nullptr;
  const RefusalCase cases[] = {
    {record("Bad", 32, string), "test_pkg::msg::Bad.name: strings are not supported"},
    {record("Bad", 32, wstring), "test_pkg::msg::Bad.name: strings are not supported"},
    {record("Bad", 4, wchar), "test_pkg::msg::Bad.letter: wchar is not supported"},
    {record("Bad", 16, long_double), "test_pkg::msg::Bad.huge: long double has no portable"},
    {record("Bad", 24, sequence), "test_pkg::msg::Bad.data: sequences are not supported"},
    {record("Bad", 24, bounded), "test_pkg::msg::Bad.data: sequences are not supported"},
    {record("Bad", 24, message_sequence), "test_pkg::msg::Bad.items: sequences are not supported"},
    {record("Bad", 8, no_handle), "test_pkg::msg::Bad.inner: its nested message has no C intro"},
    {record("Bad", 8, foreign_handle), "test_pkg::msg::Bad.inner: its nested message has no C"},
    {record("Bad", 1, unknown), "test_pkg::msg::Bad.odd: type id 99 is unknown"},
    {record("Bad", 4, outside), "test_pkg::msg::Bad.late: lies outside the structure of 4 bytes"},
    {record("Bad", 4, array_outside), "test_pkg::msg::Bad.row: lies outside the structure of 4"},
    {record("Empty", 1, {}), "test_pkg::msg::Empty: the record lists no members"},
    {no_init, "test_pkg::msg::NoInit: the record has no init or fini function"},
  };
  for (const RefusalCase & refusal : cases) {
    IntrospectedType type;
    std::string error;
    EXPECT_FALSE(type.build(refusal.members, error)) << refusal.reason;
    EXPECT_EQ(error.rfind(refusal.reason, 0), 0u) << "expected: " << refusal.reason <<
      "\n     got: " << error;
    EXPECT_EQ(type.descriptor(), nullptr) << refusal.reason;
  }
}

// ---------------------------------------------------------------------------------------------
// Cyclone's CDR engine on the computed ops

// Appends the native octets of a value after zero padding to its own alignment, as XCDR1 lays
// out primitives (relative to the start of the data, after the encapsulation).
template<typename T>
void append_cdr(std::vector<uint8_t> & stream, const T & value)
{
  while (stream.size() % sizeof(T) != 0) {
    stream.push_back(0);
  }
  const auto * octets = reinterpret_cast<const uint8_t *>(&value);
  stream.insert(stream.end(), octets, octets + sizeof(T));
}

// A sample written through the computed descriptor arrives (in the same process) as the XCDR1
// stream of its members, and Cyclone reads it back into an equal C structure. The sample comes
// from make_sample: zeroed memory, prepared by the record's init function.
TEST(IntrospectedTypeCdr, CycloneWritesAndReadsTheMembersAsXcdr1)
{
  const Members members = record("Mixed", sizeof(Mixed), mixed_members);
  IntrospectedType type;
  std::string error;
  ASSERT_TRUE(type.build(members, error)) << error;

  quibo_demo::Options options;
  options.domain = quibo_demo::test_domain();
  options.topic = "introspected_type_test_" + std::to_string(getpid());
  quibo_demo::cyclone::Session session;
  ASSERT_TRUE(session.open(options, *type.descriptor(), error)) << error;
  const dds_entity_t reader = session.create_reader(quibo_demo::Qos{}, error);
  const dds_entity_t writer = session.create_writer(quibo_demo::Qos{}, error);
  ASSERT_GT(reader, 0) << error;
  ASSERT_GT(writer, 0) << error;

  init_calls = 0;
  auto * sent = static_cast<Mixed *>(type.make_sample());
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(init_calls, 1);
  const std::vector<uint8_t> zeros(sizeof(Mixed), 0);
  EXPECT_EQ(std::memcmp(sent, zeros.data(), zeros.size()), 0) << "make_sample left garbage";
  sent->flag = true;
  sent->small = -2;
  sent->ratio = 1.5f;
  sent->precise = -0.25;
  sent->big = 0x0102030405060708u;
  sent->trio[0] = -1;
  sent->trio[2] = 1;
  ASSERT_EQ(dds_write(writer, sent), DDS_RETCODE_OK);

  struct ddsi_serdata * data = nullptr;
  dds_sample_info_t info;
  int32_t taken = 0;
  for (int attempt = 0; attempt < 500 && taken != 1; ++attempt) {
    taken = dds_takecdr(reader, &data, 1, &info, 0);
    if (taken != 1) {
      dds_sleepfor(DDS_MSECS(10));
    }
  }
  ASSERT_EQ(taken, 1);
  std::vector<uint8_t> payload(ddsi_serdata_size(data));
  ddsi_serdata_to_ser(data, 0, payload.size(), payload.data());
  std::vector<uint8_t> expected;
  append_cdr(expected, static_cast<uint8_t>(1));
  append_cdr(expected, sent->small);
  append_cdr(expected, sent->ratio);
  append_cdr(expected, sent->precise);
  append_cdr(expected, sent->big);
  for (int8_t element : sent->trio) {
    append_cdr(expected, element);
  }
  ASSERT_GE(payload.size(), 4 + expected.size());
  // Plain CDR (XCDR1) in the host's byte order: 00 01 little endian, 00 00 big endian.
  const uint8_t host_little_endian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 1 : 0;
  EXPECT_EQ(payload[0], 0);
  EXPECT_EQ(payload[1], host_little_endian);
  EXPECT_EQ(
    std::vector<uint8_t>(payload.data() + 4, payload.data() + 4 + expected.size()),
    expected);

  auto * received = static_cast<Mixed *>(type.make_sample());
  ASSERT_TRUE(ddsi_serdata_to_sample(data, received, nullptr, nullptr));
  ddsi_serdata_unref(data);
  EXPECT_EQ(received->flag, sent->flag);
  EXPECT_EQ(received->small, sent->small);
  EXPECT_EQ(received->ratio, sent->ratio);
  EXPECT_EQ(received->precise, sent->precise);
  EXPECT_EQ(received->big, sent->big);
  EXPECT_EQ(std::memcmp(received->trio, sent->trio, sizeof(sent->trio)), 0);
  type.free_sample(received);
  type.free_sample(sent);
}

// ---------------------------------------------------------------------------------------------
// The packages' libraries

// Each package's C introspection library is found in its installed folder by file and getter
// name, and its record of Flip becomes a one-octet descriptor; a package without a library is
// named in the reason. Only the packages that the demo was built for have a folder.
TEST(IntrospectionLibrary, FoundByFileAndSymbolName)
{
  for (const char * package : {"quibo_msg", "quibo_turtlesim_controller"}) {
    quibo_demo::cyclone::IntrospectionLibrary library;
    std::string error;
    const std::string folder = quibo_demo::cyclone::introspection_folder(package);
    ASSERT_NE(folder, "") << package;
    ASSERT_TRUE(quibo_demo::cyclone::load_introspection(folder, package, "Flip", library, error)) <<
      error;
    IntrospectedType type;
    ASSERT_TRUE(type.build(*library.members, error)) << error;
    EXPECT_EQ(type.type_name(), std::string(package) + "::msg::dds_::Flip_");
    EXPECT_EQ(type.ops(), (std::vector<uint32_t>{kAdr | DDS_OP_TYPE_1BY, 0, DDS_OP_RTS}));
    EXPECT_EQ(type.descriptor()->m_size, 1u);
  }
  for (const char * unknown : {"quibo_nothing", "/x", "../quibo_msg", ""}) {
    EXPECT_EQ(quibo_demo::cyclone::introspection_folder(unknown), "") << unknown;
  }
  const std::string folder = quibo_demo::cyclone::introspection_folder("quibo_msg");
  quibo_demo::cyclone::IntrospectionLibrary library;
  std::string error;
  EXPECT_FALSE(
    quibo_demo::cyclone::load_introspection(folder, "quibo_nothing", "Flip", library, error));
  EXPECT_EQ(
    error.rfind(
      "cannot load " + folder + "/libquibo_nothing__rosidl_typesupport_introspection_c.so: ", 0),
    0u) << error;
  EXPECT_FALSE(
    quibo_demo::cyclone::load_introspection(
      folder, "quibo_msg", "Flop", library,
      error));
  EXPECT_EQ(
    error, folder + "/libquibo_msg__rosidl_typesupport_introspection_c.so has no symbol "
    "rosidl_typesupport_introspection_c__get_message_type_support_handle__quibo_msg__msg__Flop");
}

}  // namespace
