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

// What the demo's subscriber knows of a package: its Python message module, from which it takes
// the rest as rclpy does, and the in-place initialiser of the C structure.
#ifndef QUIBO_FLIP_ROAD__FASTDDS__SUBSCRIBER_ROAD_HPP_
#define QUIBO_FLIP_ROAD__FASTDDS__SUBSCRIBER_ROAD_HPP_

#include "road.hpp"

namespace quibo_demo
{

/// The Python side of a package, through which the subscriber reaches its C type support, and
/// what zero copy needs besides.
struct SubscriberRoad
{
  /// The package name.
  const char * package;
  /// Python module that holds the class Flip, "<pkg>.msg._flip".
  const char * python_module;
  /// Builds a C Flip in memory lent by the middleware (zero copy); false when it could not.
  bool (* construct)(void * memory);
};

}  // namespace quibo_demo

#endif  // QUIBO_FLIP_ROAD__FASTDDS__SUBSCRIBER_ROAD_HPP_
