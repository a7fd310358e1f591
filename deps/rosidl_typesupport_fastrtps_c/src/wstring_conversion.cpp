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

// Conversion between wide strings and the UTF-16 strings of C messages, through the C++ one.
#include "rosidl_typesupport_fastrtps_c/wstring_conversion.hpp"

#include <cstring>
#include <new>
#include <string>

#include "rosidl_runtime_c/u16string_functions.h"
#include "rosidl_typesupport_fastrtps_cpp/wstring_conversion.hpp"

namespace rosidl_typesupport_fastrtps_c
{

void u16string_to_wstring(const rosidl_runtime_c__U16String & u16str, std::wstring & wstr)
{
  const std::u16string units(
    reinterpret_cast<const char16_t *>(u16str.data), u16str.data == nullptr ? 0 : u16str.size);
  rosidl_typesupport_fastrtps_cpp::u16string_to_wstring(units, wstr);
}

bool wstring_to_u16string(const std::wstring & wstr, rosidl_runtime_c__U16String & u16str)
{
  std::u16string units;
  try {
    rosidl_typesupport_fastrtps_cpp::wstring_to_u16string(wstr, units);
  } catch (const std::bad_alloc &) {
    return false;
  }
  if (!rosidl_runtime_c__U16String__resize(&u16str, units.size())) {
    return false;
  }
  if (!units.empty()) {
    std::memcpy(u16str.data, units.data(), units.size() * sizeof(char16_t));
  }
  return true;
}

}  // namespace rosidl_typesupport_fastrtps_c
