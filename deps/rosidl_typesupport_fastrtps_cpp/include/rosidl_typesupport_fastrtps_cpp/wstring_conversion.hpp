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

// Conversion between the wide strings of Fast-CDR (std::wstring, one code point per character)
// and the UTF-16 strings of C++ messages.
#ifndef ROSIDL_TYPESUPPORT_FASTRTPS_CPP__WSTRING_CONVERSION_HPP_
#define ROSIDL_TYPESUPPORT_FASTRTPS_CPP__WSTRING_CONVERSION_HPP_

#include <string>

#include "rosidl_typesupport_fastrtps_cpp/visibility_control.h"

namespace rosidl_typesupport_fastrtps_cpp
{

/// Replaces wstr with the characters of u16str: a surrogate pair becomes its one code point, any
/// other unit (an unpaired surrogate too) the character of its value.
ROSIDL_TYPESUPPORT_FASTRTPS_CPP_PUBLIC
void u16string_to_wstring(const std::u16string & u16str, std::wstring & wstr);

/// Replaces u16str with the UTF-16 form of wstr: a character above U+FFFF becomes a surrogate
/// pair, any other the unit of its value (a character above U+10FFFF, which UTF-16 cannot hold,
/// becomes U+FFFD).
ROSIDL_TYPESUPPORT_FASTRTPS_CPP_PUBLIC
void wstring_to_u16string(const std::wstring & wstr, std::u16string & u16str);

}  // namespace rosidl_typesupport_fastrtps_cpp

#endif  // ROSIDL_TYPESUPPORT_FASTRTPS_CPP__WSTRING_CONVERSION_HPP_
