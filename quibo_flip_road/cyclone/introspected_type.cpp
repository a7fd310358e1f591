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

// Topic descriptor of a message, computed from its C introspection members record.
#include "introspected_type.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "rosidl_typesupport_introspection_c/field_types.h"
#include "rosidl_typesupport_introspection_c/identifier.h"

namespace quibo_demo::cyclone
{

namespace
{

// The data-field instruction as a plain number, to be combined with codes of other enumerations.
constexpr uint32_t kAdr = DDS_OP_ADR;

// Nested messages deeper than this are taken for a cycle in the records.
constexpr uint32_t kMaxDepth = 32;

// How one primitive kind is written: its Cyclone type code and flags, and its size in memory.
struct Primitive
{
  uint32_t code;  // DDS_OP_VAL_*
  uint32_t flags;  // DDS_OP_FLAG_FP, DDS_OP_FLAG_SGN or 0
  uint32_t size;
};

// Finds the primitive of a member type id; false with the reason for kinds that have none.
bool primitive_of(uint8_t type_id, Primitive & primitive, std::string & reason)
{
  switch (type_id) {
    case rosidl_typesupport_introspection_c__ROS_TYPE_FLOAT:
      primitive = {DDS_OP_VAL_4BY, DDS_OP_FLAG_FP, 4};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_DOUBLE:
      primitive = {DDS_OP_VAL_8BY, DDS_OP_FLAG_FP, 8};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_BOOLEAN:
      primitive = {DDS_OP_VAL_BLN, 0, 1};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_CHAR:
    case rosidl_typesupport_introspection_c__ROS_TYPE_OCTET:
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT8:
      primitive = {DDS_OP_VAL_1BY, 0, 1};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT8:
      primitive = {DDS_OP_VAL_1BY, DDS_OP_FLAG_SGN, 1};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT16:
      primitive = {DDS_OP_VAL_2BY, 0, 2};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT16:
      primitive = {DDS_OP_VAL_2BY, DDS_OP_FLAG_SGN, 2};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT32:
      primitive = {DDS_OP_VAL_4BY, 0, 4};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT32:
      primitive = {DDS_OP_VAL_4BY, DDS_OP_FLAG_SGN, 4};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_UINT64:
      primitive = {DDS_OP_VAL_8BY, 0, 8};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_INT64:
      primitive = {DDS_OP_VAL_8BY, DDS_OP_FLAG_SGN, 8};
      return true;
    case rosidl_typesupport_introspection_c__ROS_TYPE_LONG_DOUBLE:
      reason = "long double has no portable CDR form";
      return false;
    case rosidl_typesupport_introspection_c__ROS_TYPE_WCHAR:
      reason = "wchar is not supported";
      return false;
    case rosidl_typesupport_introspection_c__ROS_TYPE_STRING:
    case rosidl_typesupport_introspection_c__ROS_TYPE_WSTRING:
      reason = "strings are not supported (their C form, data, size and capacity, is not "
        "Cyclone's char pointer)";
      return false;
    default:
      reason = "type id " + std::to_string(type_id) + " is unknown";
      return false;
  }
}

// Takes the members record of a nested message from its handle; null with a reason.
const rosidl_typesupport_introspection_c__MessageMembers * nested_members(
  const rosidl_message_type_support_t * handle, std::string & reason)
{
  if (handle == nullptr || handle->typesupport_identifier == nullptr ||
    std::strcmp(handle->typesupport_identifier, rosidl_typesupport_introspection_c__identifier) !=
    0 || handle->data == nullptr)
  {
    reason = "its nested message has no C introspection handle";
    return nullptr;
  }
  return static_cast<const rosidl_typesupport_introspection_c__MessageMembers *>(handle->data);
}

// Returns "namespace::name" of a record for messages, with "__" turned into "::".
std::string qualified_name(const rosidl_typesupport_introspection_c__MessageMembers & members)
{
  std::string name = members.message_namespace_ != nullptr ? members.message_namespace_ : "";
  for (size_t at = name.find("__"); at != std::string::npos; at = name.find("__", at + 2)) {
    name.replace(at, 2, "::");
  }
  return name + (name.empty() ? "" : "::") +
         (members.message_name_ != nullptr ? members.message_name_ : "?");
}

}  // namespace

bool load_introspection(
  const std::string & folder, const std::string & package, const std::string & message,
  IntrospectionLibrary & library, std::string & error)
{
  library.path = folder + "/lib" + package + "__rosidl_typesupport_introspection_c.so";
  library.getter = "rosidl_typesupport_introspection_c__get_message_type_support_handle__" +
    package + "__msg__" + message;
  library.handle = dlopen(library.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle == nullptr) {
    const char * reason = dlerror();
    error = "cannot load " + library.path + ": " + (reason != nullptr ? reason : "?");
    return false;
  }
  using Getter = const rosidl_message_type_support_t * (*)();
  const auto getter = reinterpret_cast<Getter>(dlsym(library.handle, library.getter.c_str()));
  if (getter == nullptr) {
    error = library.path + " has no symbol " + library.getter;
    return false;
  }
  // As a middleware does: ask the handle for the type support it is after.
  const rosidl_message_type_support_t * handle = getter();
  if (handle != nullptr && handle->func != nullptr) {
    handle = handle->func(handle, rosidl_typesupport_introspection_c__identifier);
  }
  if (handle == nullptr || handle->data == nullptr) {
    error = library.getter + " gave no " + rosidl_typesupport_introspection_c__identifier +
      " handle with a members record";
    return false;
  }
  library.members =
    static_cast<const rosidl_typesupport_introspection_c__MessageMembers *>(handle->data);
  return true;
}

std::string dds_type_name(const rosidl_typesupport_introspection_c__MessageMembers & members)
{
  const std::string qualified = qualified_name(members);
  const size_t last = qualified.rfind("::");
  const std::string scope = last == std::string::npos ? "" : qualified.substr(0, last + 2);
  const std::string name = last == std::string::npos ? qualified : qualified.substr(last + 2);
  return scope + "dds_::" + name + "_";
}

bool IntrospectedType::build(
  const rosidl_typesupport_introspection_c__MessageMembers & members, std::string & error)
{
  members_ = &members;
  type_name_ = dds_type_name(members);
  ops_.clear();
  alignment_ = 1;
  stream_size_ = 0;
  descriptor_.reset();
  if (members.init_function == nullptr || members.fini_function == nullptr) {
    error = qualified_name(members) + ": the record has no init or fini function";
    return false;
  }
  if (!append_members(members, 0, 0, qualified_name(members), error)) {
    return false;
  }
  ops_.push_back(DDS_OP_RTS);
  // One ADR per member, each followed by its offset (and the array length); then RTS.
  uint32_t instructions = 0;
  for (size_t i = 0; i < ops_.size(); ) {
    ++instructions;
    i += DDS_OP(ops_[i]) == DDS_OP_RTS ? 1 :
      (DDS_OP_TYPE(ops_[i]) == DDS_OP_VAL_ARR ? 3 : 2);
  }
  descriptor_.reset(
    new dds_topic_descriptor_t{
      static_cast<uint32_t>(members.size_of_), alignment_,
      DDS_TOPIC_FIXED_SIZE | DDS_TOPIC_RESTRICT_DATA_REPRESENTATION, 0, type_name_.c_str(),
      nullptr, instructions, ops_.data(), "", {nullptr, 0}, {nullptr, 0},
      DDS_DATA_REPRESENTATION_FLAG_XCDR1});
  return true;
}

bool IntrospectedType::append_members(
  const rosidl_typesupport_introspection_c__MessageMembers & members, uint32_t base,
  uint32_t depth, const std::string & path, std::string & error)
{
  if (depth > kMaxDepth) {
    error = path + ": messages nested deeper than " + std::to_string(kMaxDepth);
    return false;
  }
  if (members.member_count_ == 0 || members.members_ == nullptr) {
    error = path + ": the record lists no members";
    return false;
  }
  for (uint32_t i = 0; i < members.member_count_; ++i) {
    const rosidl_typesupport_introspection_c__MessageMember & member = members.members_[i];
    const std::string member_path = path + "." + (member.name_ != nullptr ? member.name_ : "?");
    if (!append_member(member, members.size_of_, base, depth, member_path, error)) {
      return false;
    }
  }
  return true;
}

bool IntrospectedType::append_member(
  const rosidl_typesupport_introspection_c__MessageMember & member, size_t size_of,
  uint32_t base, uint32_t depth, const std::string & path, std::string & error)
{
  std::string reason;
  const bool sequence = member.is_array_ && (member.is_upper_bound_ || member.array_size_ == 0);
  const size_t count = member.is_array_ ? member.array_size_ : 1;
  if (sequence) {
    error = path + ": sequences are not supported (their C form, data, size and capacity, is "
      "not Cyclone's sequence)";
    return false;
  }
  if (member.type_id_ == rosidl_typesupport_introspection_c__ROS_TYPE_MESSAGE) {
    const rosidl_typesupport_introspection_c__MessageMembers * nested =
      nested_members(member.members_, reason);
    if (nested == nullptr) {
      error = path + ": " + reason;
      return false;
    }
    if (member.offset_ + count * nested->size_of_ > size_of) {
      error = path + ": lies outside the structure of " + std::to_string(size_of) + " bytes";
      return false;
    }
    // A final nested struct adds nothing to the XCDR1 stream: its members stand in its place.
    for (size_t i = 0; i < count; ++i) {
      const uint32_t at = base + member.offset_ + static_cast<uint32_t>(i * nested->size_of_);
      if (!append_members(*nested, at, depth + 1, path, error)) {
        return false;
      }
    }
    return true;
  }
  Primitive primitive{};
  if (!primitive_of(member.type_id_, primitive, reason)) {
    error = path + ": " + reason;
    return false;
  }
  if (member.offset_ + count * primitive.size > size_of) {
    error = path + ": lies outside the structure of " + std::to_string(size_of) + " bytes";
    return false;
  }
  alignment_ = primitive.size > alignment_ ? primitive.size : alignment_;
  // XCDR1 aligns each primitive, and an array's first element, to its own size.
  stream_size_ = (stream_size_ + primitive.size - 1) / primitive.size * primitive.size +
    count * primitive.size;
  if (member.is_array_) {
    ops_.insert(
      ops_.end(), {kAdr | DDS_OP_TYPE_ARR | (primitive.code << 8) |
        primitive.flags, base + member.offset_, static_cast<uint32_t>(count)});
  } else {
    ops_.insert(
      ops_.end(), {kAdr | (primitive.code << 16) | primitive.flags,
        base + member.offset_});
  }
  return true;
}

const dds_topic_descriptor_t * IntrospectedType::descriptor() const
{
  return descriptor_.get();
}

const std::string & IntrospectedType::type_name() const
{
  return type_name_;
}

const std::vector<uint32_t> & IntrospectedType::ops() const
{
  return ops_;
}

uint32_t IntrospectedType::alignment() const
{
  return alignment_;
}

size_t IntrospectedType::serialized_size() const
{
  return 4 + (stream_size_ + 3) / 4 * 4;
}

bool IntrospectedType::is_wire_form(const uint8_t * octets, size_t size) const
{
  return size == serialized_size() && octets[0] == 0 && (octets[1] == 0 || octets[1] == 1);
}

void * IntrospectedType::make_sample() const
{
  const size_t size = (members_->size_of_ + alignment_ - 1) / alignment_ * alignment_;
  void * sample = std::aligned_alloc(alignment_, size);
  if (sample != nullptr) {
    // Zeroed first: an init function need not write a member it gives no meaning (Flip's C
    // init leaves its placeholder as it finds it), and every octet sent must be defined.
    std::memset(sample, 0, size);
    members_->init_function(sample, ROSIDL_RUNTIME_C_MSG_INIT_ALL);
  }
  return sample;
}

void IntrospectedType::free_sample(void * sample) const
{
  if (sample != nullptr) {
    members_->fini_function(sample);
    std::free(sample);
  }
}

}  // namespace quibo_demo::cyclone
