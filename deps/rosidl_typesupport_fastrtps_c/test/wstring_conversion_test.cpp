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

// Tests of the conversions between the UTF-16 strings of C messages and wide strings.
#include <gtest/gtest.h>

#include <string>

#include "quibo_layout/wstring_cases.hpp"
#include "rosidl_runtime_c/u16string_functions.h"
#include "rosidl_typesupport_fastrtps_c/wstring_conversion.hpp"

namespace
{

// The units of a C string, its terminating unit included.
std::u16string units_of(const rosidl_runtime_c__U16String & string, size_t extra = 0)
{
  return std::u16string(reinterpret_cast<const char16_t *>(string.data), string.size + extra);
}

TEST(WstringConversion, ConvertsEveryCaseAndReplacesWhatTheOutputHeld)
{
  for (const quibo_layout::WstringCase & c : quibo_layout::wstring_cases()) {
    SCOPED_TRACE(c.name);
    rosidl_runtime_c__U16String string;
    ASSERT_TRUE(rosidl_runtime_c__U16String__init(&string));
    if (c.units_to_characters) {
      ASSERT_TRUE(
        rosidl_runtime_c__U16String__assignn(
          &string, reinterpret_cast<const uint16_t *>(c.units.data()), c.units.size()));
      std::wstring characters = L"left over";
      rosidl_typesupport_fastrtps_c::u16string_to_wstring(string, characters);
      EXPECT_EQ(characters, c.characters);
    }
    if (c.characters_to_units) {
      ASSERT_TRUE(
        rosidl_runtime_c__U16String__assignn(
          &string, reinterpret_cast<const uint16_t *>(u"left over, and longer"), 21));
      ASSERT_TRUE(rosidl_typesupport_fastrtps_c::wstring_to_u16string(c.characters, string));
      // The size and the units, then the terminating 0 that C strings end with.
      EXPECT_EQ(units_of(string), c.units);
      EXPECT_EQ(units_of(string, 1).back(), u'\0');
    }
    rosidl_runtime_c__U16String__fini(&string);
  }
}

TEST(WstringConversion, ReadsAStringThatHoldsNoBlock)
{
  const rosidl_runtime_c__U16String none = {nullptr, 0, 0};
  std::wstring characters = L"left over";
  rosidl_typesupport_fastrtps_c::u16string_to_wstring(none, characters);
  EXPECT_EQ(characters, L"");
}

}  // namespace
