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

// Code written for older ROS 2 releases, which prints messages through rosidl_generator_traits'
// to_yaml(): each such call gives the text of the package's own YAML function. The calls are
// deprecated; the test flip_consumer.older_yaml_calls.deprecated sees the compiler say so. Needs
// the C++ headers alone.
#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "quibo_turtlesim_controller/msg/flip.hpp"

namespace
{

// What a function that writes to a stream writes.
std::string written(const std::function<void(std::ostream &)> & write)
{
  std::ostringstream out;
  write(out);
  return out.str();
}

}  // namespace

int main()
{
  namespace msg = quibo_turtlesim_controller::msg;
  const msg::Flip flip;
  const struct
  {
    const char * call;
    std::string older;
    std::string current;
  } cases[] = {
    {"to_yaml(msg, out)",
      written([&](std::ostream & out) {rosidl_generator_traits::to_yaml(flip, out);}),
      written([&](std::ostream & out) {msg::to_block_style_yaml(flip, out);})},
    {"to_yaml(msg, out, 2)",
      written([&](std::ostream & out) {rosidl_generator_traits::to_yaml(flip, out, 2);}),
      written([&](std::ostream & out) {msg::to_block_style_yaml(flip, out, 2);})},
    {"to_yaml(msg)", rosidl_generator_traits::to_yaml(flip), msg::to_yaml(flip)},
  };
  int failures = 0;
  for (const auto & c : cases) {
    const bool same = c.older == c.current;
    std::printf("  %s rosidl_generator_traits::%s\n", same ? "ok  " : "FAIL", c.call);
    failures += same ? 0 : 1;
  }
  return failures == 0 ? 0 : 1;
}
