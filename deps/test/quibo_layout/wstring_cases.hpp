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

// The cases of the wide string conversions of both CDR layer packages: UTF-16 units and the wide
// string of their code points.
#ifndef QUIBO_LAYOUT__WSTRING_CASES_HPP_
#define QUIBO_LAYOUT__WSTRING_CASES_HPP_

#include <string>
#include <vector>

namespace quibo_layout
{

/// UTF-16 units and wide characters that convert into each other, in the directions marked.
struct WstringCase
{
  const char * name;
  std::u16string units;
  std::wstring characters;
  bool units_to_characters;
  bool characters_to_units;
};

inline std::vector<WstringCase> wstring_cases()
{
  return {
    {"empty", u"", L"", true, true},
    {"ASCII", u"Flip", L"Flip", true, true},
    {"NUL inside", std::u16string(u"a\0b", 3), std::wstring(L"a\0b", 3), true, true},
    {"basic plane", u"\u00e9\u20ac\uffff", L"\u00e9\u20ac\uffff", true, true},
    {"first outside the basic plane", u"\xd800\xdc00", L"\U00010000", true, true},
    {"emoji between letters", u"a\xd83d\xde00" u"b", L"a\U0001F600b", true, true},
    {"last code point", u"\xdbff\xdfff", L"\U0010FFFF", true, true},
    {"two in a row", u"\xd83d\xde00\xd83d\xde01", L"\U0001F600\U0001F601", true, true},
    // Unpaired surrogates have no code point; they pass unit for unit, either way.
    {"lone high surrogate", u"a\xd800", std::wstring{L'a', wchar_t(0xd800)}, true, true},
    {"lone low surrogate", u"\xdc00" u"a", std::wstring{wchar_t(0xdc00), L'a'}, true, true},
    {"surrogates reversed", u"\xdc00\xd800",
      std::wstring{wchar_t(0xdc00), wchar_t(0xd800)}, true, true},
    // UTF-16 cannot hold a character above U+10FFFF: it becomes the replacement character.
    {"above the last code point", u"\ufffd", std::wstring{wchar_t(0x110000)}, false, true},
  };
}

}  // namespace quibo_layout

#endif  // QUIBO_LAYOUT__WSTRING_CASES_HPP_
