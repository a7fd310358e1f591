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

// What the demo's subscriber knows of a package: its C CDR type support and Python conversion.
#ifndef DEMO__SUBSCRIBER_ROAD_HPP_
#define DEMO__SUBSCRIBER_ROAD_HPP_

// Python.h must come before any standard header.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <string>

#include "road.hpp"

namespace quibo_demo
{

/// How the subscriber of a package obtains its C CDR type support and its Python conversion.
struct SubscriberRoad
{
  /// The package name.
  const char * package;
  /// Fills form with the C structure and its callbacks; false with a one-line reason in error.
  bool (* resolve)(MessageForm & form, std::string & error);
  /// Python module that holds the class Flip, "<pkg>.msg._flip".
  const char * python_module;
  /// Turns a received C structure into a new Python Flip (GIL held); null with a Python error.
  PyObject * (* to_py)(void * c_message);
};

}  // namespace quibo_demo

#endif  // DEMO__SUBSCRIBER_ROAD_HPP_
