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

// Conversion between wide strings and UTF-16 strings.
#include "rosidl_typesupport_fastrtps_cpp/wstring_conversion.hpp"

#include <cstdint>
#include <string>

namespace rosidl_typesupport_fastrtps_cpp
{

namespace
{

bool is_high_surrogate(char16_t unit)
{
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char16_t unit)
{
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

void u16string_to_wstring(const std::u16string & u16str, std::wstring & wstr)
{
  wstr.clear();
  wstr.reserve(u16str.size());
  for (size_t i = 0; i < u16str.size(); ++i) {
    const char16_t unit = u16str[i];
    if (is_high_surrogate(unit) && i + 1 < u16str.size() && is_low_surrogate(u16str[i + 1])) {
      const uint32_t high = static_cast<uint32_t>(unit) - 0xD800;
      const uint32_t low = static_cast<uint32_t>(u16str[i + 1]) - 0xDC00;
      wstr.push_back(static_cast<wchar_t>(0x10000 + (high << 10) + low));
      ++i;
    } else {
      wstr.push_back(static_cast<wchar_t>(unit));
    }
  }
}

void wstring_to_u16string(const std::wstring & wstr, std::u16string & u16str)
{
  u16str.clear();
  u16str.reserve(wstr.size());
  for (const wchar_t character : wstr) {
    // wchar_t is signed on some targets: compare as the code point's unsigned value.
    const uint32_t code_point = static_cast<uint32_t>(character);
    if (code_point <= 0xFFFF) {
      u16str.push_back(static_cast<char16_t>(code_point));
    } else if (code_point <= 0x10FFFF) {
      const uint32_t offset = code_point - 0x10000;
      u16str.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      u16str.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      u16str.push_back(u'\uFFFD');
    }
  }
}

}  // namespace rosidl_typesupport_fastrtps_cpp
