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

// Tests of the conversions between UTF-16 strings and wide strings of the C++ CDR layer.
#include <gtest/gtest.h>

#include <string>

#include "quibo_layout/wstring_cases.hpp"
#include "rosidl_typesupport_fastrtps_cpp/wstring_conversion.hpp"

namespace
{

TEST(WstringConversion, ConvertsEveryCaseAndReplacesWhatTheOutputHeld)
{
  for (const quibo_layout::WstringCase & c : quibo_layout::wstring_cases()) {
    SCOPED_TRACE(c.name);
    if (c.units_to_characters) {
      std::wstring characters = L"left over";
      rosidl_typesupport_fastrtps_cpp::u16string_to_wstring(c.units, characters);
      EXPECT_EQ(characters, c.characters);
    }
    if (c.characters_to_units) {
      std::u16string units = u"left over";
      rosidl_typesupport_fastrtps_cpp::wstring_to_u16string(c.characters, units);
      EXPECT_EQ(units, c.units);
    }
  }
}

}  // namespace
