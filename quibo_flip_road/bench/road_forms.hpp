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

// What the road benchmark knows of a package: the two forms of Flip that the road carries.
#ifndef QUIBO_FLIP_ROAD__BENCH__ROAD_FORMS_HPP_
#define QUIBO_FLIP_ROAD__BENCH__ROAD_FORMS_HPP_

#include <string>

#include "road.hpp"

namespace quibo_bench
{

/// The forms of one package's Flip on the road: the publisher's C++ class with its C++ CDR type
/// support, the subscriber's C structure with its C CDR type support.
struct RoadForms
{
  /// The package name.
  const char * package;
  /// Fills the writer's and the reader's form; false with a one-line reason in error.
  bool (* resolve)(
    quibo_demo::MessageForm & writer, quibo_demo::MessageForm & reader,
    std::string & error);
};

}  // namespace quibo_bench

#endif  // QUIBO_FLIP_ROAD__BENCH__ROAD_FORMS_HPP_
