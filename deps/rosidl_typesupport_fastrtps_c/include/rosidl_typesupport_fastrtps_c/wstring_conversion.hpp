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
// and the UTF-16 strings of C messages.
#ifndef ROSIDL_TYPESUPPORT_FASTRTPS_C__WSTRING_CONVERSION_HPP_
#define ROSIDL_TYPESUPPORT_FASTRTPS_C__WSTRING_CONVERSION_HPP_

#include <string>

#include "rosidl_runtime_c/u16string.h"
#include "rosidl_typesupport_fastrtps_c/visibility_control.h"

namespace rosidl_typesupport_fastrtps_c
{

/// Replaces wstr with the characters of u16str, as rosidl_typesupport_fastrtps_cpp's function of
/// the same name does for a std::u16string. u16str must be initialised.
ROSIDL_TYPESUPPORT_FASTRTPS_C_PUBLIC
void u16string_to_wstring(const rosidl_runtime_c__U16String & u16str, std::wstring & wstr);

/// Replaces the contents of u16str (an initialised string) with the UTF-16 form of wstr, as
/// rosidl_typesupport_fastrtps_cpp's function of the same name does.
/** \return false, u16str left as it was, when the memory for it cannot be allocated. */
ROSIDL_TYPESUPPORT_FASTRTPS_C_PUBLIC
bool wstring_to_u16string(const std::wstring & wstr, rosidl_runtime_c__U16String & u16str);

}  // namespace rosidl_typesupport_fastrtps_c

#endif  // ROSIDL_TYPESUPPORT_FASTRTPS_C__WSTRING_CONVERSION_HPP_
