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

// A downstream C++ program of quibo_turtlesim_controller: its C structure and C++ class of Flip
// in the forms ROS 2 code writes (pointer types, traits, YAML, builder, the member's alias and
// setter), its C++ and C type support dispatch, the interface files that its CMake config names,
// and the ament index entries of each package named on the command line
// (quibo_turtlesim_controller when none is).
#include <fastcdr/Cdr.h>
#include <fastcdr/FastBuffer.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "ament_index_cpp/get_package_share_directory.hpp"
#include "ament_index_cpp/get_resource.hpp"
#include "ament_index_cpp/has_resource.hpp"
#include "rosidl_typesupport_fastrtps_cpp/identifier.hpp"
#include "rosidl_typesupport_fastrtps_cpp/message_type_support.h"
#include "rosidl_typesupport_introspection_cpp/identifier.hpp"
#include "rosidl_typesupport_introspection_cpp/message_introspection.hpp"

#include "quibo_turtlesim_controller/msg/flip.h"
#include "quibo_turtlesim_controller/msg/flip.hpp"

namespace
{

using quibo_turtlesim_controller::msg::Flip;

// What rclcpp's create_publisher<Flip>() and create_subscription<Flip>() require of the type.
static_assert(rosidl_generator_traits::is_message<Flip>::value, "Flip is a message");
static_assert(rosidl_generator_traits::has_fixed_size<Flip>::value, "one octet on the wire");
static_assert(std::is_same<Flip::SharedPtr, std::shared_ptr<Flip>>::value, "Flip::SharedPtr");
// The member's type alias, as every member of a ROS 2 C++ message has one.
static_assert(
  std::is_same<Flip::_structure_needs_at_least_one_member_type, uint8_t>::value,
  "the member's type alias");

// Counts the checks that failed.
int failures = 0;

// Reports one check.
void check(bool condition, const std::string & what)
{
  std::printf("  %s %s\n", condition ? "ok  " : "FAIL", what.c_str());
  failures += condition ? 0 : 1;
}

// The C structure, made and compared through the C message library.
void check_c_structure()
{
  quibo_turtlesim_controller__msg__Flip * flip = quibo_turtlesim_controller__msg__Flip__create();
  check(
    flip != nullptr && flip->structure_needs_at_least_one_member == 0,
    "C: __create() gives a Flip holding 0");
  quibo_turtlesim_controller__msg__Flip copy;
  check(
    quibo_turtlesim_controller__msg__Flip__init(&copy) &&
    quibo_turtlesim_controller__msg__Flip__copy(flip, &copy) &&
    quibo_turtlesim_controller__msg__Flip__are_equal(flip, &copy),
    "C: a copy equals the original");
  quibo_turtlesim_controller__msg__Flip__fini(&copy);
  quibo_turtlesim_controller__msg__Flip__destroy(flip);
}

// A subscription callback as ROS 2 code writes it; prints the message as YAML.
std::string on_flip(const Flip::SharedPtr msg)
{
  std::ostringstream out;
  out << *msg;
  return out.str();
}

// The forms of the C++ class that ROS 2 code uses.
void check_cpp_forms()
{
  check(
    std::string(rosidl_generator_traits::name<Flip>()) == "quibo_turtlesim_controller/msg/Flip",
    "C++: name<Flip>() is quibo_turtlesim_controller/msg/Flip");
  check(on_flip(std::make_shared<Flip>()) == "{}", "C++: a Flip::SharedPtr callback prints {}");
  check(to_yaml(Flip()) == "{}\n", "C++: to_yaml() gives the empty mapping");
  const Flip built = quibo_turtlesim_controller::build<Flip>();
  check(built == Flip(), "C++: build<Flip>() gives the message itself");
  Flip named;
  Flip & chained = named.set__structure_needs_at_least_one_member(7);
  check(
    &chained == &named && named.structure_needs_at_least_one_member == 7,
    "C++: the member's setter sets it and returns the message, for chained setters");
}

// The C dispatch handle as rcl code names it, which loads the C type supports it names.
void check_c_dispatch()
{
  const rosidl_message_type_support_t * dispatch =
    ROSIDL_GET_MSG_TYPE_SUPPORT(quibo_turtlesim_controller, msg, Flip);
  for (const char * identifier :
    {"rosidl_typesupport_fastrtps_c", "rosidl_typesupport_introspection_c"})
  {
    const rosidl_message_type_support_t * found = dispatch->func(dispatch, identifier);
    check(
      found != nullptr && std::strcmp(found->typesupport_identifier, identifier) == 0,
      std::string("C dispatch: ROSIDL_GET_MSG_TYPE_SUPPORT finds ") + identifier);
  }
}

// The C++ class through the dispatch handle, which loads the C++ type supports it names.
void check_dispatch()
{
  Flip flip;
  check(flip == Flip(), "C++: Flip objects compare equal");
  const rosidl_message_type_support_t * dispatch =
    rosidl_typesupport_cpp::get_message_type_support_handle<Flip>();
  const rosidl_message_type_support_t * cdr =
    dispatch->func(dispatch, rosidl_typesupport_fastrtps_cpp::typesupport_identifier);
  check(cdr != nullptr, "dispatch: finds the C++ CDR type support");
  if (cdr != nullptr) {
    const auto * callbacks = static_cast<const message_type_support_callbacks_t *>(cdr->data);
    char octets[8] = {};
    eprosima::fastcdr::FastBuffer buffer(octets, sizeof(octets));
    eprosima::fastcdr::Cdr stream(buffer);
    flip.structure_needs_at_least_one_member = 42;
    check(
      callbacks->cdr_serialize(&flip, stream) && stream.getSerializedDataLength() == 1 &&
      octets[0] == 42, "dispatch: its serialize callback writes the one octet");
  }
  const rosidl_message_type_support_t * introspection =
    dispatch->func(dispatch, rosidl_typesupport_introspection_cpp::typesupport_identifier);
  check(introspection != nullptr, "dispatch: finds the C++ introspection type support");
  if (introspection != nullptr) {
    const auto * members =
      static_cast<const rosidl_typesupport_introspection_cpp::MessageMembers *>(
      introspection->data);
    check(
      members->member_count_ == 1 &&
      std::strcmp(members->members_[0].name_, "structure_needs_at_least_one_member") == 0,
      "dispatch: its record describes the one member");
  }
}

// The package's entries in the ament index and the message definitions in its share folder.
void check_index(const std::string & package)
{
  std::string share;
  try {
    share = ament_index_cpp::get_package_share_directory(package);
  } catch (const std::exception & error) {
    check(false, package + ": share folder (" + error.what() + ")");
    return;
  }
  check(std::filesystem::is_directory(share), package + ": share folder " + share);
  for (const char * type : {"packages", "package_run_dependencies", "parent_prefix_path"}) {
    check(ament_index_cpp::has_resource(type, package), package + ": index entry " + type);
  }
  std::string interfaces;
  check(
    ament_index_cpp::get_resource("rosidl_interfaces", package, interfaces) &&
    interfaces.find("msg/Flip.idl") != std::string::npos &&
    interfaces.find("msg/Flip.msg") != std::string::npos,
    package + ": rosidl_interfaces lists msg/Flip.idl and msg/Flip.msg");
  for (const char * file : {"/msg/Flip.idl", "/msg/Flip.msg", "/package.xml"}) {
    check(std::filesystem::is_regular_file(share + file), package + ": share folder has " + file);
  }
}

// The interface files that find_package(quibo_turtlesim_controller) named, below its share folder.
void check_interface_files()
{
  const std::string share =
    ament_index_cpp::get_package_share_directory("quibo_turtlesim_controller");
  const struct
  {
    const char * variable;
    const char * files;
    const char * expected;
  } cases[] = {
    {"quibo_turtlesim_controller_IDL_FILES", QUIBO_IDL_FILES, "msg/Flip.idl"},
    {"quibo_turtlesim_controller_INTERFACE_FILES", QUIBO_INTERFACE_FILES, "msg/Flip.msg"},
  };
  for (const auto & c : cases) {
    check(
      std::string(c.files) == c.expected &&
      std::filesystem::is_regular_file(share + "/" + c.files),
      std::string("CMake: ") + c.variable + " names " + c.expected + " of the share folder");
  }
}

}  // namespace

// Runs the checks; exit status 1 when one failed.
int main(int argc, char ** argv)
{
  std::vector<std::string> packages(argv + 1, argv + argc);
  if (packages.empty()) {
    packages.push_back("quibo_turtlesim_controller");
  }
  std::printf("flip_consumer: quibo_turtlesim_controller from an ament_cmake package\n");
  check_c_structure();
  check_cpp_forms();
  check_c_dispatch();
  check_dispatch();
  for (const std::string & package : packages) {
    check_index(package);
  }
  check_interface_files();
  std::printf(
    "flip_consumer: %s\n", failures == 0 ? "all checks passed" : "some checks failed");
  return failures == 0 ? 0 : 1;
}
