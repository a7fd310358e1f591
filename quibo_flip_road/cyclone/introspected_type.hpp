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

// A Cyclone DDS topic type learnt at run time from a C introspection type support: the library is
// loaded by file name, the getter found by symbol name, and the topic descriptor computed from
// the members record alone.
#ifndef QUIBO_FLIP_ROAD__CYCLONE__INTROSPECTED_TYPE_HPP_
#define QUIBO_FLIP_ROAD__CYCLONE__INTROSPECTED_TYPE_HPP_

#include <dds/dds.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rosidl_typesupport_introspection_c/message_introspection.h"

namespace quibo_demo::cyclone
{

/// The members record of one message, found in its C introspection library.
struct IntrospectionLibrary
{
  /// dlopen handle; the library stays loaded for the life of the process, as the record lives
  /// in it.
  void * handle = nullptr;
  /// The path that was loaded, "<folder>/lib<pkg>__rosidl_typesupport_introspection_c.so".
  std::string path;
  /// The getter's symbol name.
  std::string getter;
  /// The members record that the handle's data points at.
  const rosidl_typesupport_introspection_c__MessageMembers * members = nullptr;
};

/// Loads <folder>/lib<package>__rosidl_typesupport_introspection_c.so (never through the
/// loader's search path, which may name the working folder), calls its getter
/// rosidl_typesupport_introspection_c__get_message_type_support_handle__<package>__msg__<name>
/// and takes the members record from the handle that answers to the C introspection identifier.
/**
 * \param message the message name (<name> above).
 * \return false with a one-line reason in error when the library, the symbol or the record is
 *   missing.
 */
bool load_introspection(
  const std::string & folder, const std::string & package, const std::string & message,
  IntrospectionLibrary & library, std::string & error);

/// Returns the DDS type name of a message as ROS 2 middlewares form it:
/// "<namespace with :: separators>::dds_::<name>_", e.g. "pkg::msg::dds_::Flip_".
std::string dds_type_name(const rosidl_typesupport_introspection_c__MessageMembers & members);

/// A topic descriptor whose serialization program (Cyclone's "ops") is computed from a members
/// record, so that Cyclone's own CDR engine writes and reads the C structure in place. Members
/// are described at their offsets: primitives and fixed arrays of them as such, nested messages
/// (and fixed arrays of them) by their own members at the nested offsets, which gives the same
/// XCDR1 stream as a nested final struct. Strings, sequences, wide characters and long double are
/// refused: their C layout differs from what Cyclone's ops address.
class IntrospectedType
{
public:
  /// Computes the descriptor; false with a one-line reason in error naming the member refused or
  /// the fault of the record.
  bool build(
    const rosidl_typesupport_introspection_c__MessageMembers & members,
    std::string & error);

  /// The descriptor for dds_create_topic; valid after a successful build, while this lives.
  const dds_topic_descriptor_t * descriptor() const;

  /// The DDS type name.
  const std::string & type_name() const;

  /// The serialization program, ending in DDS_OP_RTS.
  const std::vector<uint32_t> & ops() const;

  /// Alignment of the C structure, the largest of its primitives'.
  uint32_t alignment() const;

  /// Octets of a serialized message as both vendors send it: the 4-octet encapsulation and the
  /// XCDR1 stream, filled up to a multiple of 4 (every member has a fixed size).
  size_t serialized_size() const;

  /// True when the octets have the wire form of this type: a CDR_LE or CDR_BE encapsulation and
  /// serialized_size() octets in all. Cyclone DDS deserializes a longer payload of another
  /// layout under the same type name without complaint.
  bool is_wire_form(const uint8_t * octets, size_t size) const;

  /// Makes a message in zeroed memory of the record's size and alignment, prepared by its init
  /// function; null when memory runs out.
  void * make_sample() const;

  /// Finalises a message made by make_sample through the record's fini function and frees it.
  void free_sample(void * sample) const;

private:
  // Appends the ops of every member of a record placed at base within the top-level structure.
  bool append_members(
    const rosidl_typesupport_introspection_c__MessageMembers & members,
    uint32_t base, uint32_t depth, const std::string & path, std::string & error);

  // Appends the ops of one member of a record placed at base.
  bool append_member(
    const rosidl_typesupport_introspection_c__MessageMember & member,
    size_t size_of, uint32_t base, uint32_t depth, const std::string & path, std::string & error);

  const rosidl_typesupport_introspection_c__MessageMembers * members_ = nullptr;
  std::string type_name_;
  std::vector<uint32_t> ops_;
  uint32_t alignment_ = 1;
  // Octets of the XCDR1 stream after the encapsulation.
  size_t stream_size_ = 0;
  std::unique_ptr<dds_topic_descriptor_t> descriptor_;
};

}  // namespace quibo_demo::cyclone

#endif  // QUIBO_FLIP_ROAD__CYCLONE__INTROSPECTED_TYPE_HPP_
