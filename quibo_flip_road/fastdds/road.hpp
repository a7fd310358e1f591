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

// What the demo's publisher and subscriber know of a package: how each reaches its type support.
#ifndef QUIBO_FLIP_ROAD__FASTDDS__ROAD_HPP_
#define QUIBO_FLIP_ROAD__FASTDDS__ROAD_HPP_

#include <string>
#include <vector>

#include "rosidl_typesupport_fastrtps_cpp/message_type_support.h"

#include "options.hpp"

namespace quibo_demo
{

/// One in-memory form of Flip (the C++ class or the C structure) and the CDR callbacks for it.
struct MessageForm
{
  /// The callback record that the CDR type support handle's data points at.
  const message_type_support_callbacks_t * callbacks = nullptr;
  /// Makes one message of this form, as a Fast DDS sample.
  void * (* create)() = nullptr;
  /// Releases a message made by create.
  void (* destroy)(void * message) = nullptr;
  /// Builds one message of this form in memory of its size (a sample lent by the middleware),
  /// which needs no release when the form is plain; false when it could not.
  bool (* construct)(void * memory) = nullptr;
};

/// How the publisher of a package obtains its C++ CDR type support.
struct PublisherRoad
{
  /// The package name.
  const char * package;
  /// Fills form with the C++ class and its callbacks and route with a readable account of the
  /// handles taken; returns false with a one-line reason in error.
  bool (* resolve)(MessageForm & form, std::string & route, std::string & error);
};

/// The roads of every package built into this program, in the order of registration.
template<typename Road>
std::vector<Road> & roads()
{
  static std::vector<Road> all;
  return all;
}

/// Adds a road to roads<Road>() when the program starts; one static object per package.
template<typename Road>
struct RoadRegistration
{
  /// Registers road.
  explicit RoadRegistration(const Road & road)
  {
    roads<Road>().push_back(road);
  }
};

/// Returns the road of the package, or null when the program carries none for it.
template<typename Road>
const Road * find_road(const std::string & package)
{
  for (const Road & road : roads<Road>()) {
    if (package == road.package) {
      return &road;
    }
  }
  return nullptr;
}

/// Returns the names of every package that the program carries.
template<typename Road>
std::vector<std::string> known_packages()
{
  std::vector<std::string> names;
  for (const Road & road : roads<Road>()) {
    names.emplace_back(road.package);
  }
  return names;
}

/// Parses the command line, answers --help and --version, and finds the road of the package
/// asked for.
/**
 * \return -1 to go on with options and road set; otherwise the exit code for main: 0 after
 *   --help or --version, 2 after a usage error or an unknown package, reported in one line on
 *   stderr.
 */
template<typename Road>
int start(const Program & program, int argc, char ** argv, Options & options, const Road * & road)
{
  const int code = parse_command_line(program, argc, argv, known_packages<Road>(), options);
  if (code >= 0) {
    return code;
  }
  road = find_road<Road>(options.package);
  return -1;
}

/// Checks a CDR handle and takes its callbacks: the handle must carry the expected identifier
/// text and a callback record for the package's Flip. Returns false with a reason in error.
bool take_callbacks(
  const rosidl_message_type_support_t * handle, const char * identifier, const char * package,
  const message_type_support_callbacks_t * & callbacks, std::string & error);

/// Returns the path of the shared library that holds the address, or "?" when unknown.
std::string library_of(const void * address);

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__FASTDDS__ROAD_HPP_
