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

// The dispatch that the shared lookup tests run against: the C one where QUIBO_DISPATCH_C is
// defined, the C++ one otherwise. Both packages build the same tests over their own lookup.
#ifndef DISPATCH_UNDER_TEST_HPP_
#define DISPATCH_UNDER_TEST_HPP_

#include "rosidl_runtime_c/message_type_support_struct.h"

#ifdef QUIBO_DISPATCH_C
#include "rosidl_typesupport_c/identifier.h"
#include "rosidl_typesupport_c/message_type_support_dispatch.h"
#else
#include "rosidl_typesupport_cpp/identifier.hpp"
#include "rosidl_typesupport_cpp/message_type_support_dispatch.hpp"
#endif

namespace quibo_dispatch_test
{

#ifdef QUIBO_DISPATCH_C
/// The identifier pointer of the dispatch under test.
inline const char * dispatch_identifier()
{
  return rosidl_typesupport_c__typesupport_identifier;
}

/// The lookup function of the dispatch under test, as dispatch handles store it.
constexpr auto dispatch_lookup = &rosidl_typesupport_c__get_message_typesupport_handle_function;
#else
/// The identifier pointer of the dispatch under test.
inline const char * dispatch_identifier()
{
  return rosidl_typesupport_cpp::typesupport_identifier;
}

/// The lookup function of the dispatch under test, as dispatch handles store it.
constexpr auto dispatch_lookup = &rosidl_typesupport_cpp::get_message_typesupport_handle_function;
#endif

}  // namespace quibo_dispatch_test

#endif  // DISPATCH_UNDER_TEST_HPP_
