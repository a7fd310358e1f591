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

// A Cyclone DDS publisher for the road tests that sends messages of another layout under the
// type name of quibo_turtlesim_controller's Flip: one array of OCTETS octets.
// Usage: foreign_layout_publisher OCTETS COUNT --domain D --topic NAME (the tests' isolated run)
#include <dds/dds.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rosidl_typesupport_introspection_c/field_types.h"

#include "introspected_type.hpp"
#include "session.hpp"

namespace
{

// The record's init and fini functions: the octets need neither.
void init_nothing(void *, enum rosidl_runtime_c__message_initialization) {}
void fini_nothing(void *) {}

}  // namespace

// Waits for a subscriber, writes the messages and waits until they are acknowledged. Exit code 0,
// 1 when any step fails, 2 on usage.
int main(int argc, char ** argv)
{
  if (argc != 7 || std::string(argv[3]) != "--domain" || std::string(argv[5]) != "--topic") {
    std::fprintf(stderr, "usage: %s OCTETS COUNT --domain D --topic NAME\n", argv[0]);
    return 2;
  }
  const auto octets = static_cast<size_t>(std::strtoul(argv[1], nullptr, 10));
  quibo_demo::Options options;
  options.count = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  options.domain = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
  options.topic = argv[6];
  rosidl_typesupport_introspection_c__MessageMember member{};
  member.name_ = "octets";
  member.type_id_ = rosidl_typesupport_introspection_c__ROS_TYPE_UINT8;
  member.is_array_ = true;
  member.array_size_ = octets;
  const rosidl_typesupport_introspection_c__MessageMembers members{
    "quibo_turtlesim_controller__msg", "Flip", 1, octets, &member, init_nothing, fini_nothing};
  quibo_demo::cyclone::IntrospectedType type;
  quibo_demo::cyclone::Session session;
  std::string error;
  dds_entity_t writer = 0;
  if (!type.build(members, error) || !session.open(options, *type.descriptor(), error) ||
    (writer = session.create_writer(quibo_demo::Qos{}, error)) == 0 ||
    !session.wait_for_peer(writer, "subscriber", error))
  {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  void * sample = type.make_sample();
  dds_return_t written = DDS_RETCODE_OK;
  for (uint32_t i = 0; i < options.count && written == DDS_RETCODE_OK; ) {
    written = dds_write(writer, sample);
    i += written == DDS_RETCODE_OK ? 1 : 0;
    written = written == DDS_RETCODE_TIMEOUT ? DDS_RETCODE_OK : written;
  }
  type.free_sample(sample);
  if (written != DDS_RETCODE_OK || dds_wait_for_acks(writer, DDS_SECS(10)) != DDS_RETCODE_OK) {
    std::fprintf(stderr, "%s: the messages did not all go out\n", argv[0]);
    return 1;
  }
  return 0;
}
