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

// What the demo's two Cyclone DDS programs share: their start and how they learn the type.
#ifndef QUIBO_FLIP_ROAD__CYCLONE__PROGRAM_HPP_
#define QUIBO_FLIP_ROAD__CYCLONE__PROGRAM_HPP_

#include <string>

#include "introspected_type.hpp"
#include "options.hpp"

namespace quibo_demo::cyclone
{

/// The message that the road carries, by name only: its layout comes from the package's
/// introspection library at run time.
constexpr const char * kMessage = "Flip";

/// Returns the folder of the C introspection library of a package that the demo was built for:
/// run from the build tree, the folder where the build found it; installed, the same folder
/// found from the program's own location, so that a copied or moved install loads its own
/// libraries. Empty for any other package, and when the program's location is unknown.
std::string introspection_folder(const std::string & package);

/// Parses the command line and answers --help and --version, then loads the package's C
/// introspection library from its installed folder and computes the topic type from its record.
/**
 * \return -1 to go on; otherwise the exit code for main: 0 after --help or --version, 2 after a
 *   usage error or for a package that the demo was not built for, 1 when the type cannot be
 *   learnt, reported in one line on stderr.
 */
int start(
  const Program & program, int argc, char ** argv, Options & options,
  IntrospectionLibrary & library, IntrospectedType & type);

/// Returns a readable account of where the type came from and what Cyclone DDS was given:
/// "C introspection (<library>, loaded by file name, <getter>) -> Cyclone DDS topic descriptor
/// <type name> (size S, N ops computed from M members)".
std::string type_route(const IntrospectionLibrary & library, const IntrospectedType & type);

}  // namespace quibo_demo::cyclone

#endif  // QUIBO_FLIP_ROAD__CYCLONE__PROGRAM_HPP_
