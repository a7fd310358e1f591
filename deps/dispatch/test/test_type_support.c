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

// A stand-in type support library for the dispatch tests: one handle, its getter, and a count of
// the getter's calls. TEST_NAME names it; TEST_LOCATION tells which copy of it was loaded; with
// TEST_NESTED_LOOKUP, the getter first looks that entry up through the test maps' dispatch.
#include <stddef.h>

#include "rosidl_runtime_c/message_type_support_struct.h"

#define TEST_EXPORT __attribute__((visibility("default")))
#define TEST_JOIN2(a, b) a ## b
#define TEST_JOIN(a, b) TEST_JOIN2(a, b)
#define TEST_TEXT2(a) #a
#define TEST_TEXT(a) TEST_TEXT2(a)

static const char location[] = TEST_LOCATION;
static rosidl_message_type_support_t handle = {TEST_TEXT(TEST_NAME), location, NULL};
static unsigned getter_calls = 0;

#ifdef TEST_NESTED_LOOKUP
// The main dispatch handle of the test maps (dispatch_test_maps.hpp), found when this loads.
const rosidl_message_type_support_t * quibo_dispatch_test__main_handle(void);
#endif

// The getter that the dispatch map names: returns the handle, or null where TEST_GETTER_FAILS.
TEST_EXPORT const rosidl_message_type_support_t * TEST_JOIN(TEST_NAME, __get_handle)(void)
{
  __atomic_fetch_add(&getter_calls, 1u, __ATOMIC_RELAXED);
#ifdef TEST_NESTED_LOOKUP
  const rosidl_message_type_support_t * dispatch = quibo_dispatch_test__main_handle();
  if (dispatch->func(dispatch, TEST_NESTED_LOOKUP) == NULL) {
    return NULL;
  }
#endif
#ifdef TEST_GETTER_FAILS
  (void)handle;
  return NULL;
#else
  return &handle;
#endif
}

// How often the getter has been called.
TEST_EXPORT unsigned TEST_JOIN(TEST_NAME, __getter_calls)(void)
{
  return __atomic_load_n(&getter_calls, __ATOMIC_RELAXED);
}
